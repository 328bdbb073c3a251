/*
 * Closes dialogs by tag and gives them their pop animation. A pop is one function with a showing
 * and a hiding half: the first normally plays at once, the second waits in the dialog's parts
 * until UIDialog::closeDialog takes it. A dialog holds one animation at a time, and without one it
 * closes at once.
 */
#include "ui/dialog_util.h"

#include "anim/basic_anims.h"
#include "audio/host_specials.h"
#include "base/number.h"
#include "ui/dialog.h"
#include "ui/toolkit_settings.h"

namespace apsis {

namespace {

constexpr double kPopSeconds = 0.15;
constexpr double kPopStartScale = 0.8;
constexpr double kPopHideAlpha = 0.5;
constexpr double kShareOfWayToTap = 0.3;
constexpr int kMaxTapAgeSeconds = 2;

bool dialogsAnimate() {
    return zunHostSpecials::enableGraphS() == zunHostSpecials::HSOPT_STATE_100;
}

void addPop(const Ref<UISprite>& dialog, PopOptions options) {
    options.time = options.time.value_or(kPopSeconds);
    options.alpha_from = options.alpha_from.value_or(1);
    options.alpha_hide = options.alpha_hide.value_or(kPopHideAlpha);
    options.sound_in = dialogSettings().sound_open;
    options.sound_out = dialogSettings().sound_close;
    UIDialogUtil::addDialogInOutAnimation(dialog, [options](const Ref<UISprite>& sprite, bool hide) {
        BasicAnims::inoutByPop(sprite, hide, options);
    });
}

}  // namespace

int UIDialogUtil::closeContainerByTag(std::string_view tag, bool forced) {
    // The list owns its sprites, so it holds while closing takes them off the stage.
    const std::vector<Ref<UISprite>> tagged = getContainers(tag);
    for (const Ref<UISprite>& sprite : tagged) UIDialog::closeDialog(sprite, forced);
    return static_cast<int>(tagged.size());
}

void UIDialogUtil::animateFromLastButton(const Ref<UISprite>& dialog, PopOptions extra) {
    if (!dialog || !dialogsAnimate()) return;
    // Without a recent tap nothing is stored here, so this call gives the dialog no closing
    // animation either.
    const std::optional<Rect> zone = UIButton::getLastActiveTapZone(kMaxTapAgeSeconds);
    if (!zone) return;

    // A tap at (100, 500) and a dialog centred on (400, 300) give a start 90 to the left and 60
    // down.
    const Point start = (zone->center() - dialog->boundsIn(nullptr).center()) * kShareOfWayToTap;
    extra.x_from = extra.x_from.value_or(toInt(start.x));
    extra.y_from = extra.y_from.value_or(toInt(start.y));
    extra.size_from = extra.size_from.value_or(kPopStartScale);
    addPop(dialog, std::move(extra));
}

void UIDialogUtil::animateBySlideIn(const Ref<UISprite>& dialog, PopOptions extra) {
    if (dialogsAnimate()) addPop(dialog, std::move(extra));
}

bool UIDialogUtil::addDialogInOutAnimation(const Ref<UISprite>& dialog, InOutAnimation animation,
                                           bool skipShow) {
    if (!dialog || !animation) return false;
    InOutAnimation& stored = dialog->attachment<DialogParts>().dialog_close_anim;
    if (stored) return false;
    // Stored before the showing half plays, so a close during it finds the hiding one.
    stored = animation;
    if (!skipShow) animation(dialog, false);
    return true;
}

}  // namespace apsis
