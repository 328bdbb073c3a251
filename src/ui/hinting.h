// Short-lived guidance: hints beside a target, the dim behind a dialog, pointer arrows, timed text panels,
// values that fly off a sprite, and the icon-and-value row of prices and badges.
//
//     UIHinting::addOnTapHint(icon, _l("HINT.MONEY_GAME"), {.hint_align = UIHinting::HINT_DIR_ATRIGHT});
//     UIHinting::addSpriteFlyoff("money_game", "+50", purse, 0.5, 0.5, {.add_dim = true});
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "ui/hint_options.h"

namespace apsis {

class UIHinting {
public:
    static constexpr const char* HINT_TAG = "hints";
    static constexpr const char* HINT_NEXT_STRID = "LABEL.TUTORIAL.NEXT";
    static constexpr const char* SPRITEARROW_TAG = "_arr_tag";
    static constexpr const char* SPRITEINFPNL_TAG = kInfoPanelTag;

    static constexpr HintDirection HINT_DIR_ATBOTTOM = {{0.5, 0}, {0.5, 1}, 10};
    static constexpr HintDirection HINT_DIR_ATTOP = {{0.5, 1}, {0.5, 0}, 10};
    static constexpr HintDirection HINT_DIR_ATLEFT = {{1, 0.5}, {0, 0.5}, 10};
    static constexpr HintDirection HINT_DIR_ATRIGHT = {{0, 0.5}, {1, 0.5}, 10};

    // ---- Hints: small dialogs that work under any modality lock and close with any other dialog.

    // Texts of the content become rich-text labels. The id is the hint's container tag.
    static Ref<UISprite> showHint(const std::string& id, const Ref<UISprite>& target,
                                  const ContentList& content, const HintOptions& options = {});
    // Closes the hint with this id and gives null or, when it is not open, shows it in place of all others.
    static Ref<UISprite> toggleHint(const std::string& id, const Ref<UISprite>& target,
                                    const ContentList& content, const HintOptions& options = {});
    static void placeHint(const Ref<UISprite>& target, const Ref<UISprite>& hint,
                          const HintDirection& direction);
    static void cancelHints(bool forced = false);
    // A tap shows the hint; another one closes it and runs `onSecondTap`.
    static void addOnTapHint(const Ref<UISprite>& target, std::string text, HintOptions options = {},
                             std::function<void()> onSecondTap = {});

    // ---- Shading

    static void addDisableLook(const Ref<UISprite>& sprite, bool disabled);
    // Darkens the screen behind a dialog for as long as it lives. An animated dim needs the dialog to have a
    // parent. With `autoclose_ontap`, a tap beside the dialog presses its cancel button, or else closes it.
    static void addDialogDim(const Ref<UISprite>& dialog, bool animated = true, bool autoclose_ontap = false,
                             double alpha = 0.35);

    // ---- Arrows

    // The offsets say on which side of the point the arrow stands, and how far it bobs: (0, 30) is below.
    // The target must be on the stage.
    static Ref<UISprite> addSpriteArrow(const Ref<UISprite>& target, int xoff, int yoff,
                                        const ArrowOptions& options = {});
    static void cancelSpriteArrows();

    // ---- Info panels

    // The style is a picture's name, or empty for none. Null when the panel waits behind a Next button.
    static Ref<UISprite> addInfoPanel(const std::string& text, const std::string& bg_style,
                                      const InfoPanelOptions& options = {});
    static bool isInfoPanelActive(std::string_view tag = SPRITEINFPNL_TAG);
    static void cancelInfoPanels(std::string_view tag = SPRITEINFPNL_TAG);
    static void shiftInfoPanels(double dx, double dy, std::string_view tag = SPRITEINFPNL_TAG);

    // ---- Values with an icon

    // An icon (empty for none) and a text that appear at a point of the target, drift off and fade; newer
    // ones push older ones away. The target must be on the stage. Null when the fly-off is delayed. The
    // options get back what was taken of them: a `delay` of 0 once the fly-off is put off, and as
    // `kumul_val` the sum that it shows.
    static Ref<UISprite> addSpriteFlyoff(const std::string& icon, const std::string& text,
                                         const Ref<UISprite>& target, double xfrac, double yfrac,
                                         FlyoffOptions& options);
    static Ref<UISprite> addSpriteFlyoff(const std::string& icon, const std::string& text,
                                         const Ref<UISprite>& target, double xfrac = 1, double yfrac = 0.5,
                                         FlyoffOptions&& options = {}) {
        return addSpriteFlyoff(icon, text, target, xfrac, yfrac, options);
    }

    static Ref<UISprite> constructSkillIcon(std::string_view icon, const std::string& value,
                                            const SkillIconOptions& options = {});
    static Ref<UISprite> constructSkillIconU(const Ref<UISprite>& icon, const std::string& value,
                                             const SkillIconOptions& options = {});
    // The value of such a row, for `UIHtmlLabel::glyphLabelUpdate`.
    static Ref<UISprite> skillIconLabel(const Ref<UISprite>& row);
};

}  // namespace apsis
