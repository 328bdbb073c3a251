// Timed text panels on the hints layer.

#include "anim/basic_anims.h"
#include "base/clock.h"
#include "core/i18n.h"
#include "display/state_man.h"
#include "ui/dialog.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {

namespace {

constexpr double kFadeOutSeconds = 0.5;
constexpr double kTitleWidth = 150;
constexpr int kBobbing = 1;  // An animation of the text.
constexpr double kBobSeconds = 1;
constexpr double kBobHeight = 5;
constexpr Placement kNextButtonPlace = {1, 1, -10, -10, 1, 1};

// Marks a panel that has a successor waiting behind its Next button.
struct NextButtonMark {};

// The waiting text is held by the click handler of the Next button, so no panel exists for it
// until the click. The mark lets one shown panel take a single successor: a further call finds it
// and returns without adding a button.
void addNextButton(const Ref<UISprite>& shown, const std::string& text, const std::string& bg_style,
                   const InfoPanelOptions& options) {
    if (shown->findAttachment<NextButtonMark>()) return;
    shown->attachment<NextButtonMark>();

    const Ref<UIButton> next_bt = UIButton::create(_(UIHinting::HINT_NEXT_STRID));
    // Text, style and options are captured by value because the click comes long after the
    // caller's references have ended. The cancel must go first: with `prev_chain` still set in the
    // copied options, addInfoPanel would otherwise find the old panel under the same tag and
    // return without building the new one.
    next_bt->setOnClick([text, bg_style, options] {
        UIHinting::cancelInfoPanels(options.uitag);
        UIHinting::addInfoPanel(text, bg_style, options);
    });
    shown->addChildAlignedA(next_bt, kNextButtonPlace);
}

// The panel takes its size from the background, or from the label when the style yields no
// background. The background is added before the label so that the text lies above it.
Ref<UISprite> buildPanel(const Ref<UISprite>& label, const std::string& bg_style, const Placement& text_pos) {
    const Ref<UISprite> panel = UISprite::create();
    const Ref<UISprite> background = UIDialogUtil::constructBackgroundByStyle(bg_style, label->ww(), -1, {});
    const UISprite& sized = background ? *background : *label;
    panel->freezeDimensions(sized.ww(), sized.hh());
    panel->addChildAligned(background);
    panel->addChildAlignedA(label, text_pos);
    UIDialog::setDialogBg(panel, background);
    return panel;
}

// The plate is centred on the middle of the top edge.
void addTitle(UISprite& panel, const std::string& title) {
    panel.addChildAligned(
        UIDialog::wrapControlWithBorder(
            UIHtmlLabel::create(title, kTitleWidth, {.size = "small", .wrap = false}), "deftitle"),
        0.5, 0);
}

}  // namespace

// Returns null when the text was put behind a Next button instead of being shown. `prev_chain`
// wins over `prev_shift`; with no panel under the tag, a chained call builds its panel at once.
Ref<UISprite> UIHinting::addInfoPanel(const std::string& text, const std::string& bg_style,
                                      const InfoPanelOptions& options) {
    if (options.prev_chain) {
        if (const Ref<UISprite> shown = UIDialogUtil::getContainer(options.uitag)) {
            addNextButton(shown, text, bg_style, options);
            return nullptr;
        }
    } else if (options.prev_shift) {
        // Older panels move at each call while the new one stays at its own place. With a shift of
        // (0, -40), the first panel stands 40 higher after the second call and 80 higher after the
        // third.
        shiftInfoPanels(options.prev_shift->x, options.prev_shift->y, options.uitag);
    } else {
        cancelInfoPanels(options.uitag);
    }

    const Ref<UISprite> label = UIHtmlLabel::create(text, options.ww, options.format);
    const Ref<UISprite> panel = buildPanel(label, bg_style, options.text_pos);
    zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_hints)
        ->addChildAligned(panel, options.frac_pos.x, options.frac_pos.y);
    // Tagged after the cancel or shift above, which work by tag and would otherwise hit the new
    // panel as well.
    UIDialogUtil::tagContainer(panel, options.uitag);

    // A time of zero or less sets no timer, and the panel stays until something else closes it. A
    // time of 2 starts the fade after two seconds. The panel may be closed before that, hence
    // `whileAlive`.
    if (options.time > 0) {
        // A fading sprite is untouchable, so the fade must not begin while the panel's buttons are needed.
        zunFunctor::delayCall(options.time * kMsPerSecond, whileAlive(panel, [](UISprite& shown) {
                                  BasicAnims::unchildByAlpha(&shown, kFadeOutSeconds);
                              }));
    }
    if (options.title) addTitle(*panel, *options.title);
    if (options.close_bt) UIDialog::addDialogBgCloseButton(panel);
    if (options.anim == kBobbing) BasicAnims::decorateWithUpDown(label, kBobSeconds, 0, -kBobHeight);
    // A chained text returns early above, so its hit is sent when the Next click shows it, not
    // when it is queued.
    if (!options.stat_hit_base.empty()) {
        zunMixins::STAT_HIT({.abtest = "tutor/" + options.stat_hit_base,
                             .zzz_page = zunConfigs::GA_PATHS.TUTOR + options.stat_hit_base});
    }
    return panel;
}

bool UIHinting::isInfoPanelActive(std::string_view tag) {
    return static_cast<bool>(UIDialogUtil::getContainer(tag));
}

void UIHinting::cancelInfoPanels(std::string_view tag) {
    UIDialogUtil::closeContainerByTag(tag);
}

void UIHinting::shiftInfoPanels(double dx, double dy, std::string_view tag) {
    for (const Ref<UISprite>& panel : UIDialogUtil::getContainers(tag)) {
        panel->setPosition(panel->x() + dx, panel->y() + dy);
    }
}

}  // namespace apsis
