/*
 * Gives these members fixed results: the queries and the battle start answer false or null, the
 * rest do nothing.
 */
#include "game/city/main_city.h"

namespace apsis {

bool BattleLookup::isStartboyOpen() {
    return false;
}
void BattleLookup::onWebSocketNotAccessible() {}
void Corporations::updateOmbCorpControl(bool) {}
bool MainCity::startBattleInSector(int, bool) {
    return false;
}
void MainCity::openMap(bool) {}
Ref<MainCity> MainCity::onStage() {
    return nullptr;
}

}  // namespace apsis
