#include "game/minigames/bo_battle1.h"
#include "game/quests/game_quests.h"

namespace apsis {

void GameQuests::startColorGame(ColorGameParams) {}
void BoBattle1::realizeBonuses() {}

}  // namespace apsis
