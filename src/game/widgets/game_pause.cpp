/*
 * Escape and the options button both lead to `togglePauseMenu`, which keeps no flag of its own:
 * the menu counts as open when a container with its tag is found. The button too is looked up by
 * its tag at each use. Only its home position is stored, by `installOptionsButton`, and the
 * callback that `pushOptionsButton` leaves on a root sprite reads it to bring the button back.
 */
#include "game/widgets/game_pause.h"

#include "audio/host_specials.h"
#include "base/placement.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "display/state_man.h"
#include "game/widgets/pause/pause_menu.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/escape_stack.h"
#include "ui/feature_looks.h"

namespace apsis {
namespace {

constexpr double kGapLeftOfCancel = -10;

Point opts_bt_pos;

Ref<UISprite> buttonLayer() {
    return zunStateMan::overlayLayer(zunConfigs::MODULES.zunStateMan.state_tutors);
}

}  // namespace

void GamePause::installOptionsButton() {
    const Ref<UIButton> button = UIButton::create({}, "btmini_opts", {.onOk = &togglePauseMenu});
    button->modalityAware = false;
    UIDialogUtil::tagContainer(button, OPTSBT_TAG);
    const Ref<UISprite> layer = buttonLayer();
    layer->addChildAlignedA(button, featureLooks().GamePause.pause_button_pos);
    // Read back after the alignment, which has turned the placement into the coordinates that
    // `setPosition` needs later.
    opts_bt_pos = button->position();

    const ListenerId keys = platform().input().key_down.connect(&onUserInteractionKb);
    // The listener must go with the layer. Left connected, it would join that of a later install,
    // and one Escape would open the menu and close it again.
    layer->addOnRemovedFromStage([keys] { platform().input().key_down.disconnect(keys); });
}

void GamePause::pushOptionsButton(const Ref<UISprite>& atroot, std::optional<Placement> ppos) {
    const Ref<UISprite> button = UIDialogUtil::getContainer(OPTSBT_TAG);
    if (!button || !atroot) return;
    buttonLayer()->moveChildAlignedA(button, ppos.value_or(kOffScreenPlacement));
    // The handle is weak so that the waiting callback does not keep the button alive. The button
    // returns to its home position, not to where it stood before this call.
    atroot->addOnRemovedFromStage([weak_button = Weak(button)] {
        if (const Ref<UISprite> moved = weak_button.lock()) moved->setPosition(opts_bt_pos);
    });
}

void GamePause::triggerOnEscape(const Ref<UIButton>& esc_bt) {
    EscapeStack::triggerOnEscape(esc_bt);
}

void GamePause::onUserInteractionKb(const KeyInput& key) {
    // Asking the stack also presses the button, so the key is tested first. True means that a
    // button has taken the Escape.
    if (key.key != Key::kEscape || EscapeStack::pressNewest()) return;
    // No dialog should pop out of a tap that had nothing to do with it.
    UIButton::getLastActiveTapZone();
    togglePauseMenu();
}

void GamePause::togglePauseMenu() {
    if (const Ref<UISprite> menu = UIDialogUtil::getContainer(kMenuTag)) return UIDialog::closeDialog(menu);
    const Ref<UISprite> button = UIDialogUtil::getContainer(OPTSBT_TAG);
    // The menu opens on the button's half of the stage. With no button, or one exactly in the
    // middle, that is the left.
    showPauseMenu(button && button->x() > zunConfigs::STAGE_W / 2.0 ? MenuSide::Right : MenuSide::Left);
}

void GamePause::fullScreenEnableAsk() {
    const Ref<UISprite> alert =
        UIDialog::showAlert(_("LABEL.GLOBALPAUSE.FULLSCR_FORCEENALBE"), {.label_cancel = _("CANCEL")});
    const Ref<UIButton> allow = UIButton::create(_("OK"));
    UIDialog::addDialogBottomControl(alert, allow, kGapLeftOfCancel);
    allow->modalityAware = false;
    UIDialog::parts(alert).cancel_button->modalityAware = false;
    allow->setOn2dClick([] {
        zunHostSpecials::fullscreenToggle(1);
        UIDialog::cancelModals();
    });
}

}  // namespace apsis
