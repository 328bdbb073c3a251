#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "game/quests/game_quests.h"
#include "game/quests/game_totz.h"
#include "game/story/comix_toc.h"
#include "session/core.h"

namespace apsis {

void GameQuests::submitQuestEvent(const Value&, const Value&) {}
bool GameQuests::isUserNoob(int limit) {
    return GameDBv3::getUserSrvPropI(nullptr, "bo_games_wins") <= limit;
}
void GameQuests::UpdateQQInfo(TUser*) {}
bool GameQuests::isUserSuperNoob() {
    return Core::getCurrentUser()->level <= 1 && ComixTOC::storylineUserVars()["tutr_done_tutor1"].isNil();
}
void GameQuests::showScreenplayStvorky(const std::optional<std::string>&, const std::optional<std::string>&) {
    if (!Shutters::isStvorkiActive()) Shutters::closeShutters();
}
void GameQuests::ShowQuests(bool) {}
void GameTotz::totalizatorReadData(std::function<void()>, bool) {}
void GameTotz::totalizatorShowStackerMenu() {}
PeriodicState GameTotz::getPeriodicSt_NextTs(const Value&) {
    return {};
}

}  // namespace apsis
