// The ways through the city that many scenarios take.
#pragma once

#include "data/constants.h"
#include "game/city/main_city.h"
#include "game/station/station_room.h"
#include "support/game_driver.h"

namespace apsis {

// From the station, where a returning player starts.
inline Ref<MainCity> goToCity(GameDriver& game) {
    game.tap(byTag(StationRoom::kExitButtonTag));
    game.waitForScreen(Constants::UISTATE_MAINCITY);
    game.waitForServer();
    return MainCity::onStage();
}

inline Query locationButton(int index) {
    return byPicture("location" + std::to_string(index));
}

// From the city, through the map.
inline void tapLocation(GameDriver& game, int index) {
    if (!game.sees(byTag(MainCity::MAPSPRITE_TAG))) game.tap(byTag(MainCity::kPlayButtonTag));
    game.tap(locationButton(index));
}

}  // namespace apsis
