// Where the folders meet: these fill the hooks through which lower folders and the host call the game's
// features, and register the rooms with the screen states.
#pragma once

#include <string_view>

#include "display/state_man.h"

namespace apsis {

// Once, when the layers exist.
void wireGame();

// A file each.
void wireStartup();
void wireWidgets();
void wireStory();
void wireStation();
void wireCity();
void wireBattle();
void wireSocial();
void wireShop();
void wireRooms();
void wireQuests();
void wireMinigames();

// Rooms replace one another on the lowest layer.
void addRoom(std::string_view state, zunStateMan::Controller controller);

}  // namespace apsis
