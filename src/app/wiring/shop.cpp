/*
 * Registers the ZmodRoom screen and routes bank errors, payment results and camouflage lookups
 * from the hooks to the shop's code.
 */
#include "app/host/hooks.h"
#include "app/wiring/wiring.h"
#include "game/shop/menu_bank.h"
#include "game/shop/zmod_room.h"
#include "session/hooks.h"

namespace apsis {

void wireShop() {
    addRoom(Constants::UISTATE_MAINZMOD, &ZmodRoom::stateController);
    sessionHooks().openBankOnTapError = &MenuBank::openBankOnTapError;
    hostHooks().camouflageId = [](TUser* user) {
        const Ref<TArtifact> worn = ZmodRoom::getKamufArtf(user);
        // 0 stands for no camouflage, so callers need no null check.
        return worn ? worn->artikul_id : 0;
    };
    hostHooks().onBankPaymentSuccess = &MenuBank::onBankPaymentSuccess;
    hostHooks().onBankPaymentError = &MenuBank::onBankPaymentError;
}

}  // namespace apsis
