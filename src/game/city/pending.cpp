#include "game/city/main_city.h"

namespace apsis {

bool MainCity::isStartboyOpen() {
    return false;
}
void MainCity::startBattleInSector(int, bool) {}

}  // namespace apsis
