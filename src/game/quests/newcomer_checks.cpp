// What is held back from a player, and until when.
#include "core/configs.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/quests/game_quests.h"
#include "game/story/story_progress.h"

namespace apsis {
namespace {

// Both bounds are inclusive: level 6 and age 19 still pass in `isUserSSSafe`.
constexpr int kSeasonedLevel = 6;
constexpr int kOldestTeenager = 19;

}  // namespace

// With `bolimit` 3, a "bo_games_wins" of 3 still gives true and 4 gives false.
bool GameQuests::isUserNoob(int bolimit) {
    return GameDBv3::getUserSrvPropI(nullptr, "bo_games_wins") <= bolimit;
}

bool GameQuests::isUserSuperNoob() {
    // Decides by level first, so the story variables are read only at level 1 or below.
    if (GameDBv3::getCurrentUser()->level > 1) return false;
    return StoryProgress::storylineUserVars()[tutorialDoneVar(Constants::FEAT_TUTOR_CAPOP)].isNil();
}

std::string GameQuests::tutorialDoneVar(std::string_view tutr_id) {
    return "tutr_done_" + std::string(tutr_id);
}

bool GameQuests::WarnNoobLock() {
    if (!isUserSuperNoob()) return false;
    zunMixins::ALERT(_("TUTORIAL.STEPS_READREQ"));
    return true;
}

// Any one condition is enough. An age of 0 or less does not count as young, so such a player needs
// one of the others.
bool GameQuests::isUserSSSafe() {
    const TUser& user = *GameDBv3::getCurrentUser();
    return zunConfigs::IS_STANDALONE > 0 || user.level >= kSeasonedLevel || user.gender == TUser::GENDER_F ||
           (user.age > 0 && user.age <= kOldestTeenager);
}

void GameQuests::ShowMasterskaya(TUser*) {
    zunMixins::ALERT("Мастерская закрыта на ремонт, по всем вопросам просьба обращаться в группу игры.");
}

}  // namespace apsis
