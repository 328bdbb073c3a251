/*
 * Applies the player rules by changing the TUser record and its server properties through
 * GameDBv3, then telling listeners by broadcast. A login resets the daily limits if a new day
 * began, then the session limits, then settles the penalty, and broadcasts last. Additions of
 * energy and experience go in the order change, restrict, broadcast. Level-ups are found
 * separately, when checkLevelAdvance compares the level with prev_level.
 */
#include "session/player_rules.h"

#include <algorithm>

#include "core/array_util.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/process_flags.h"
#include "session/core.h"
#include "session/hooks.h"

namespace apsis {
namespace {

constexpr int kPenaltySeconds = 3 * GameDBv3::kSecondsPerDay;
// Looked up in getLevelByExp to find the highest level, so it must stay above the experience that
// the last level needs, or applyAllUserRestrictions would cut levels really earned.
constexpr double kExpBeyondEveryLevel = 9'999'999;
constexpr char kSessionResetFlag[] = "__resetSessionLimits";
constexpr char kCapsulesPage[] = "INFOPAGE.BONUS_DAILYCAPSLS";

bool isHoarding(const TUser& user) {
    if (GameDBv3::getUserIsPayer(&user)) return false;
    // Entry 0 limits the real money and entry 1 the game money, each with its own constant as
    // fallback. Exceeding one of them is enough; a balance equal to its limit is still allowed.
    const Value limits = GameDBv3::getUserGameParamA(&user, "penalize_limits");
    return user.money_real > limits[0].numberOr(Constants::FRIEND_PENALIZELIMS[0]) ||
           user.money_game > limits[1].numberOr(Constants::FRIEND_PENALIZELIMS[1]);
}

// A player who grew rich without ever paying gets worse prices for a while, whatever they spend meanwhile.
void decidePenalty(TUser& user) {
    const double now = GameDBv3::getUserServerTs(&user);
    // The property holds the time at which the penalty ends, so a running one is recognised
    // without looking at the money again.
    user.stat_ispenalized = GameDBv3::getUserSrvPropI(&user, "_penalt") > now;
    // Leaving here keeps the end time fixed: a penalty set at time T lasts while the clock is
    // below T plus three days, and logins in between do not extend it. After that the balance is
    // judged afresh.
    if (user.stat_ispenalized || !isHoarding(user)) return;

    user.stat_ispenalized = true;
    GameDBv3::setUserSrvPropN(&user, "_penalt", now + kPenaltySeconds);
    zunMixins::STAT_HIT({.page = zunConfigs::GA_PATHS.SYS + "penalize/lvl" +
                                 zunNumberUtil::padZeroNice(user.level, 2) + "/login_" +
                                 zunNumberUtil::padZeroNice(user.stat_logins, 3)});
}

void raiseLevelToExp(TUser& user) {
    // The larger value wins, so a level already above what the experience gives is kept.
    user.level = std::max(user.level, GameDBv3::getLevelByExp(user.expirience));
}

void broadcastProps(TUser& user) {
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_PROPSCHANGED, user.toValue());
}

}  // namespace

bool PlayerRules::amust_applyUserLogin(TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    if (user->isnewday_login > 0) {
        zunMixins::LOG("applyUserLogin: new-day login, resetting allday values");
        resetDailyLimits(user);
    }
    resetSessionLimits(user);
    // startSession reads stat_ispenalized right after this method to choose the prices, so it has
    // to be settled here.
    decidePenalty(*user);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_SESSION_STARTED, user->toValue());
    return true;
}

void PlayerRules::resetSessionLimits(TUser* user) {
    // The flag's key does not include the player, so a later login in the same process leaves the
    // count alone, even for someone else.
    if (firstTimeInProcess(kSessionResetFlag)) GameDBv3::setUserSrvPropI(user, "battles_inrow", 0);
}

void PlayerRules::resetDailyLimits(TUser* user) {
    // Replaces the whole daily record with one that holds just the new timestamp, which drops all
    // other daily values without naming them.
    GameDBv3::setUserSrvPropO(user, GameDBv3::DAILY_SRV_FIELD,
                              Value::record({{"ts", GameDBv3::getUserServerTs(user)}}));
}

void PlayerRules::checkLevelAdvance(TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    raiseLevelToExp(*user);

    if (!user->prev_level) {
        // The first check merely notes the level, so a player is not rewarded for one they already
        // had.
        user->prev_level = user->level;
    } else if (user->prev_level != user->level && GameDBv3::isCurrentUser(user)) {
        // Updated before celebrating, so the same rise cannot count twice. Going from 4 to 7
        // celebrates 7 alone.
        user->prev_level = user->level;
        if (user->level > 1) celebrateNewLevel(user, user->level);
    }
}

void PlayerRules::celebrateNewLevel(TUser* user, int lbl2celebrate) {
    const std::string reward = GameDBv3::getUserGameParamS(user, "artk_newlevel");
    sessionHooks().queueGameEvent(IConstants::EVNT_GAME_NEWLEVEL,
                                  Value::record({{"level", lbl2celebrate}, {"artk_idd", reward}}));
    Core::tapArtikul(reward, 1);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_ARTFCHANGED);
    sessionHooks().pingChat();
}

void PlayerRules::initNewUser(TUser* user) {
    zunMixins::LOG("applyUserLogin: Creating new user");
    raiseLevelToExp(*GameDBv3::userOrCurrent(user));
}

void PlayerRules::applyAllUserRestrictions(TUser* user) {
    user = GameDBv3::userOrCurrent(user);
    user->level = std::clamp(user->level, 0, GameDBv3::getLevelByExp(kExpBeyondEveryLevel));
    if (user->energy < 0 && GameDBv3::isCurrentUser(user)) GameDBv3::setUserEnergy(user, 0);
}

void PlayerRules::addDailyCapsules(TUser* user) {
    if (GameDBv3::getUserSrvPropI(user, "home_corporation", -1) < 0) return;
    // One set is picked at random; an empty one ends the method before anything is tapped or
    // shown.
    const Value set = zunArrayUtil::randomArrayItem(GameDBv3::getUserGameParamA(user, "corp_free_bonus"));
    if (set.items().empty()) return;

    std::vector<SessionHooks::GiftedItem> gifted;
    for (const Value& reference : set.items()) {
        const ParsedIdd parsed = TArtikul::parseIdd(reference.textOr());
        Core::tapArtikul(reference.textOr());
        // Every reference is tapped, but the page lists just those that resolve to an item.
        if (parsed.artikul) gifted.push_back({parsed.artikul, parsed.count});
    }
    zunMixins::LOG("addDailyCapsules:", set);
    sessionHooks().queueInfoPage(_l(kCapsulesPage), kCapsulesPage, gifted);
}

void PlayerRules::userSetEnergy(TUser* user, double energ_level) {
    user = GameDBv3::userOrCurrent(user);
    GameDBv3::setUserEnergy(user, energ_level);
    broadcastProps(*user);
}

void PlayerRules::userAddEnergy(TUser* user, double diff) {
    if (diff == 0) return;
    user = GameDBv3::userOrCurrent(user);
    GameDBv3::incUserEnergy(user, diff);
    // Needed besides the call below, which lifts negative energy for the current player only. With
    // 3 energy and a diff of -5, the -2 becomes 0.
    if (user->energy < 0) GameDBv3::setUserEnergy(user, 0);
    applyAllUserRestrictions(user);
    broadcastProps(*user);
}

void PlayerRules::userAddExp(TUser* user, double diff) {
    if (diff == 0) return;
    user = GameDBv3::userOrCurrent(user);
    GameDBv3::incUserExp(user, diff);
    applyAllUserRestrictions(user);
    broadcastProps(*user);
}

}  // namespace apsis
