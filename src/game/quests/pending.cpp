#include "data/game_db.h"
#include "game/quests/game_quests.h"

namespace apsis {

void GameQuests::submitQuestEvent(const Value&, const Value&) {}
bool GameQuests::isUserNoob(int limit) {
    return GameDBv3::getUserSrvPropI(nullptr, "bo_games_wins") <= limit;
}
void GameQuests::UpdateQQInfo(TUser*) {}

}  // namespace apsis
