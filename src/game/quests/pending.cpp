#include "data/game_db.h"
#include "game/quests/game_quests.h"
#include "game/quests/game_totz.h"

namespace apsis {

void GameQuests::submitQuestEvent(const Value&, const Value&) {}
bool GameQuests::isUserNoob(int limit) {
    return GameDBv3::getUserSrvPropI(nullptr, "bo_games_wins") <= limit;
}
void GameQuests::UpdateQQInfo(TUser*) {}
bool GameQuests::isUserSuperNoob() {
    return false;
}
void GameQuests::ShowQuests(bool) {}
void GameTotz::totalizatorReadData(std::function<void()>, bool) {}
void GameTotz::totalizatorShowStackerMenu() {}
PeriodicState GameTotz::getPeriodicSt_NextTs(const Value&) {
    return {};
}

}  // namespace apsis
