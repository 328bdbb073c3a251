/*
 * Gives two `MainBattle` functions empty bodies and two `RtCore` functions constant answers.
 */
#include "game/battle/main_battle.h"
#include "game/battle/rt_core.h"

namespace apsis {

void MainBattle::closeAllHints() {}
void MainBattle::initMusic(int) {}
bool RtCore::dropRtBattle(const RtLookupOptions&) {
    return false;
}
bool RtCore::lookupRtBattle(int, const RtLookupOptions&) {
    return true;
}

}  // namespace apsis
