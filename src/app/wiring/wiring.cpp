/*
 * Runs each folder's wiring in turn and gives rooms one shared way to register.
 */
#include "app/wiring/wiring.h"

#include "data/constants.h"

namespace apsis {

void wireGame() {
    wireStartup();
    wireWidgets();
    wireStory();
    wireStation();
    wireCity();
    wireBattle();
    wireSocial();
    wireShop();
    wireRooms();
    wireQuests();
    wireMinigames();
}

void addRoom(std::string_view state, zunStateMan::Controller controller) {
    // Each room gets the same UISTATE_GAMEROOT, whichever folder registers it.
    zunStateMan::addStatePoint(state, Constants::UISTATE_GAMEROOT, std::move(controller));
}

}  // namespace apsis
