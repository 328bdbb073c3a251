// The dim behind a dialog and the look of a disabled control.

#include "scene/filter.h"
#include "scene/scene.h"
#include "ui/dialog.h"
#include "ui/hinting.h"

namespace apsis {

namespace {

constexpr double kDimFadeSeconds = 0.1;
constexpr double kDisabledSaturation = -0.3;
constexpr double kDisabledBrightness = -0.3;

ListenerId fade(const Ref<UISprite>& dim, double to, std::function<void()> done = {}) {
    // Starting from the current alpha avoids a jump when a fade-in is cut short: from 0.4 down to
    // 0, the halfway value is 0.2.
    const auto step = [from = dim->alpha(), to](UISprite& sprite, double ratio) {
        sprite.setAlpha(from + (to - from) * ratio);
    };
    return scene().tween(*dim, kDimFadeSeconds, whileAlive(dim, step), std::move(done));
}

void fadeInBeside(const Ref<UISprite>& dim, UISprite& dialog) {
    // Taking the dialog's own index puts the dim directly beneath it.
    dialog.parent()->addChildAt(dim, dialog.parent()->childIndex(&dialog));
    dim->setAlpha(0);
    const ListenerId fade_in = fade(dim, 1);
    dialog.addOnRemovedFromStage(whileAlive(dim, [fade_in](UISprite& left_behind) {
        if (!hasScene()) return;
        // Both tweens set the same alpha, so the fade-in has to end before the fade-out begins.
        // Touch goes off at once, since the dim stays on the stage until it has faded.
        scene().cancelTween(fade_in);
        left_behind.setTouchable(false);
        fade(&left_behind, 0, whileAlive(&left_behind, [](UISprite& faded) { UISprite::unchild(&faded); }));
    }));
}

// The dim lies beside its dialog, outside the dialog's own lock, so it takes the dialog's modality test.
void onDimTap(UISprite& dialog, const TouchEvent& event, Point) {
    const DialogParts parts = UIDialog::parts(&dialog);
    if (parts.closing || !dialog.isShown() || UIDialogUtil::modalityIsLocked(&dialog)) return;
    const Ref<UISprite>& background = parts.dialog_bg;
    // The dim can also receive taps that fall within the dialog's background, and those must not
    // close it.
    if (background && background->stage() && background->boundsIn(nullptr).contains(event.position)) return;

    zunMixins::LOG("addDialogDim: autoclose_ontap");
    // The cancel button's action comes first, so that a dialog with its own handling of cancel
    // runs it on such a tap too.
    if (parts.cancel_button) {
        parts.cancel_button->invokeAction();
    } else {
        UIDialog::closeDialog(&dialog);
    }
}

}  // namespace

void UIHinting::addDisableLook(const Ref<UISprite>& sprite, bool disabled) {
    if (!sprite) return;
    Ref<ColorFilter> filter;
    if (disabled) {
        filter = make<ColorFilter>();
        filter->adjustSaturation(kDisabledSaturation);
        filter->adjustBrightness(kDisabledBrightness);
    }
    // For an enabled control the filter is null, which takes the place of the disabled look.
    sprite->attachFilter(filter);
}

void UIHinting::addDialogDim(const Ref<UISprite>& dialog, bool animated, bool autoclose_ontap, double alpha) {
    // The animated dim becomes a sibling of the dialog, so the dialog must already have a parent.
    // Otherwise the dim becomes its lowest child and goes with it.
    if (!dialog || (animated && !dialog->parent())) return;
    // At twice the stage's size around its centre, the picture covers the stage even when that
    // centre lies near an edge. The darkness is in the picture; the fade changes the sprite's own
    // alpha from 0 to 1.
    const Ref<UISprite> dim = UISprite::wrapAroundImage(
        UIDialogUtil::constructBlackImage(alpha, 2 * zunConfigs::STAGE_W, 2 * zunConfigs::STAGE_H), 0, 0, 0.5,
        0.5);
    if (animated) {
        fadeInBeside(dim, *dialog);
    } else {
        dialog->addChildAt(dim, 0);
    }
    // The dim lies outside the dialog that holds the modality lock, which would refuse every tap on it.
    if (autoclose_ontap) UIButton::addOnTap(dim, whileAlive(dialog, onDimTap), {.modalityAware = false});
    UISprite::pinToStage(dim);
}

}  // namespace apsis
