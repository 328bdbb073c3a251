/*
 * Registers four rooms, each under its own screen state, and lends the session BuildstRoom's
 * precaching function. The controllers are handed over here, not called.
 */
#include "app/wiring/wiring.h"
#include "data/constants.h"
#include "game/rooms/artlel_room.h"
#include "game/rooms/buildst_room.h"
#include "game/rooms/mstrs_room.h"
#include "game/rooms/pochta_room.h"
#include "session/hooks.h"

namespace apsis {

void wireRooms() {
    addRoom(Constants::UISTATE_MAINBUILDST, &BuildstRoom::stateController);
    addRoom(Constants::UISTATE_MAINARTEL, &ArtlelRoom::stateController);
    addRoom(Constants::UISTATE_MAINPOCHT, &PochtaRoom::stateController);
    addRoom(Constants::UISTATE_MAINMSTRS, &MstrsRoom::stateController);
    sessionHooks().precacheZdanBalances = &BuildstRoom::precacheZdanBalances;
}

}  // namespace apsis
