/*
 * Answers quest, battle and tournament calls with little or no work: several bodies are empty or
 * return a fixed value. The newcomer tests and the search for the tournament's location do read
 * the player and the game parameters.
 */
#include "core/configs.h"
#include "data/game_db.h"
#include "game/battle/shutters.h"
#include "game/minigames/bo_battle1.h"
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
bool GameQuests::isUserSSSafe() {
    const TUser& user = *Core::getCurrentUser();
    return zunConfigs::IS_STANDALONE || user.level > 5 || user.gender == TUser::GENDER_F ||
           (user.age >= 1 && user.age <= 19);
}
void GameQuests::startColorGame(ColorGameParams) {}
void BoBattle1::realizeBonuses() {}
void GameQuests::ShowQuests(bool) {}
// Nothing is requested, so `onOk` is never run.
void GameTotz::totalizatorReadData(std::function<void()>, bool) {}
void GameTotz::totalizatorShowStackerMenu() {}
// The same zeroed state for every definition: not blocked, and no next tick.
PeriodicState GameTotz::getPeriodicSt_NextTs(const Value&) {
    return {};
}
bool GameQuests::WarnNoobLock() {
    return false;
}
// The first location with a "totalizator" field wins, and later ones are not looked at. An empty
// list gives -1.
int GameTotz::totalizatorLocation() {
    const Value locations = GameDBv3::getUserGameParamA(nullptr, "__rt_zarvo_locs");
    for (int index = 0; index < std::ssize(locations.items()); ++index) {
        if (!locations[index]["totalizator"].isNil()) return index;
    }
    return -1;
}

}  // namespace apsis
