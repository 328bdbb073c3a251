/*
 * Registers the minigame's screen state with its controller, through addRoom().
 */
#include "app/wiring/wiring.h"
#include "data/constants.h"
#include "game/minigames/bo_battle1.h"

namespace apsis {

void wireMinigames() {
    addRoom(Constants::UISTATE_BO1BTL, &BoBattle1::stateController);
}

}  // namespace apsis
