// The backgrounds of dialogs, hints and buttons. A style names either one picture or a size class, a list of
// pictures from small to large. A picture's name carries its content insets ("popup_bg_cs30_t30"), and the
// skin prepares larger copies named with a suffix ("popup_bg_cs30_t30#550.200").
// Above the toolkit, call these through `UIDialogUtil`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "core/configs.h"
#include "display/sprite.h"

namespace apsis {

// The pictures of each size class, from small to large.
using SizeClasses = Styles::Table<std::vector<std::string>>;

// Attached to a background, and to the dialog made of it: `dialog->findAttachment<BackgroundMeta>()`.
struct BackgroundMeta {
    Rect insets;               // The area for content.
    std::string bg_style;      // The picture's name.
    std::string bg_sizeclass;  // The style, when the picture came from its size class.
};

struct Margins {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
};

// Where a background wants its controls. Positions are points of the border box; their pivots are not read.
struct BackgroundTraits {
    struct CloseButton {
        Placement pos;
        std::optional<std::string> bg_style;
        std::optional<std::string> text;
        std::optional<std::string> text_id;  // A key of the string table; wins over `text`.
    };

    Margins border_insets;  // From the picture's edges to the border box.
    std::optional<CloseButton> closebt;
    std::optional<Placement> dlgtitle;
};

// As the arguments of `UISprite::wrapAround`.
struct WrapPosition {
    double x = 0;
    double y = 0;
    double xfrac = 0;
    double yfrac = 0;
};

struct PrepareBackgroundOptions {
    std::string refpic_format;  // Read the edges from this name's tags, not the base's.
    std::optional<Color> tint;  // `UIHtmlLabel::convert2color` turns an alias into one.
    double tint_power = 0.4;    // How much of the picture's own colour gives way.
};

class Backgrounds {
public:
    // The first picture of the style's size class with room for the content, else its last. Null when the
    // style has no class. A content size of 0 or less fits anything.
    static Ref<UISprite> findBackgroundByStyle(
        std::string_view style, double content_ww = -1, double content_hh = -1,
        const SizeClasses& classes = zunConfigs::STYLES.bg_sizeclass_assets,
        const WrapPosition& position = {});
    // As above, else the picture named like the style, else a warning and null. The empty style gives an
    // unseen background of the content's size.
    static Ref<UISprite> constructBackgroundByStyle(
        std::string_view style, double content_ww = -1, double content_hh = -1,
        const SizeClasses& classes = zunConfigs::STYLES.bg_sizeclass_assets);

    // The traits of a picture or a size class, made on first use, for the skin to fill.
    static BackgroundTraits& backgroundTraitsForStyle(std::string_view name);
    // Those of a background's or dialog's picture, else of its size class, else null.
    static const BackgroundTraits* backgroundTraitsForStyle(const Ref<UISprite>& sprite);

    // Stores a copy of the base picture under `new_name`, grown by whole tiles to at least that size, unless
    // the name has a texture already. A size of 0 or less keeps the base's. False when the base is missing.
    static bool prepareBackgroundForStyle(const std::string& base_name, const std::string& new_name,
                                          double new_ww, double new_hh,
                                          const PrepareBackgroundOptions& options = {});

    // Attaches the meta that the name's tags describe; no name removes it.
    static void bginitBorders(const Ref<UISprite>& sprite, std::optional<std::string_view> name);
};

}  // namespace apsis
