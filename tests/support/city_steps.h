// The ways through the city that many scenarios take.
#pragma once

#include "data/constants.h"
#include "game/battle/shutters.h"
#include "game/city/main_city.h"
#include "game/station/station_room.h"
#include "session/core.h"
#include "support/game_driver.h"

namespace apsis {

// Until the wipe has ended, the rooms' buttons refuse to start another.
inline void waitForRoom(GameDriver& game, std::string_view state) {
    game.waitForScreen(state);
    game.waitUntil("the wipe has ended", [] { return !Shutters::isStateTranGrad(); });
}

// From the station, where a returning player starts.
inline Ref<MainCity> goToCity(GameDriver& game) {
    game.tap(byTag(StationRoom::kExitButtonTag));
    waitForRoom(game, Constants::UISTATE_MAINCITY);
    game.waitForServer();
    return MainCity::onStage();
}

// As the inventory does.
inline void useOwnedItem(GameDriver& game, int artikul_id) {
    Core::tapArtifact(std::to_string(game.user().getArtfsByArtkId(artikul_id).at(0)->artifact_id) + "|use");
    game.waitForServer();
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
