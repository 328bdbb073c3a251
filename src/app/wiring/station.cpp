/*
 * Registers the station and VntrofRoom screens and supplies the UI hooks with four of PanelArt's
 * initialisers, so that the ui folder can use them without depending on the station's code.
 */
#include "app/wiring/wiring.h"
#include "data/constants.h"
#include "game/station/panel_art.h"
#include "game/station/station_room.h"
#include "game/station/vntrof_room.h"
#include "ui/hooks.h"

namespace apsis {

void wireStation() {
    addRoom(Constants::UISTATE_MAINSTATION, &StationRoom::stateController);
    addRoom(Constants::UISTATE_VNTROF, &VntrofRoom::stateController);

    uiHooks().initAbstra5 = &PanelArt::initAbstra5;
    uiHooks().initAbstra6 = &PanelArt::initAbstra6;
    uiHooks().initAbstra7 = &PanelArt::initAbstra7;
    uiHooks().initAbstra11 = &PanelArt::initAbstra11;
}

}  // namespace apsis
