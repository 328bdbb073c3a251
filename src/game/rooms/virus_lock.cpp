/*
 * Checks the current player for a virus and, if there is one, shows an information page whose
 * extra button leads to the cure, so callers need only stop on true.
 */
#include "game/rooms/virus_lock.h"

#include "game/rooms/buildst_room.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"

namespace apsis {

bool warnVirusLock(const std::string& stat_page) {
    if (!BuildstRoom::isUserBuildingWithVirus(Core::getCurrentUser()).truthy()) return false;
    if (!stat_page.empty()) zunMixins::STAT_HIT({.manual = true, .page = stat_page});
    // Passing true makes the button ask for confirmation first; nothing is paid at this point.
    const auto cure =
        UIButton::create(_l("LABEL.BUGQURE_BT"), "def", {.onOk = [] { BuildstRoom::cureVirus(true); }});
    GameTutorial::showInfoById("INFOPAGE.BUGA_VIRUS_SET_ALLINAVTIVE", {.cancel2_button = cure});
    return true;
}

}  // namespace apsis
