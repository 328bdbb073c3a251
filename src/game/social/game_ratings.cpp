// The figures behind the ratings. The dialogs are in ratings/.

#include "game/social/game_ratings.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "core/mixins.h"
#include "core/string_util.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "game/city/corporations.h"
#include "game/city/locations.h"
#include "game/city/main_city.h"
#include "session/core.h"

namespace apsis {
namespace {

// The props whose sum each page shows, from page 1 on.
const std::vector<const char*> kPageProps[] = {
    {"battles_def_win", "battles_noob_win", "battles_htur_win"},
    {},
    {"battles_any_ombrl"},
    {"battles_def_kills", "battles_noob_kills", "battles_htur_kills", "battles_duel_kills"},
    {"battles_duel_win"},
    {"quests_completed"},
};

// Calling an empty std::function throws, and the callbacks here are optional.
void runIfGiven(const std::function<void()>& action) {
    if (action) action();
}

// The ladder gets the day's new total, its counter only the increase. With 30 stored and 5
// credited, tapLadder receives 35 and total_k grows by 5. Corporations count from 0 but ladders
// from 1, so corporation 0 taps "corp1".
void creditCorporation(int corporation, int crystals, const std::function<void()>& okStatedOn) {
    const double today = GameDBv3::getUserDailyProp(nullptr, "ombrium").numberOr(0) + crystals;
    GameDBv3::setUserDailyProp(nullptr, "ombrium", today);

    // Holds its own copy of the callback, because the count is reported through onOk and may
    // outlast this call.
    const auto onCounted = [okStatedOn](const Value&) {
        runIfGiven(okStatedOn);
        MainCity::updateOmbCorpControl(true);
        zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMELSTA);
    };
    const std::string ladder = "corp" + std::to_string(corporation + 1);
    Core::tapLadder(ladder, today);
    Core::tapLadderCounter(ladder, "total_k", crystals, {.onOk = onCounted});
}

}  // namespace

Value GameRatings::getUserRatingUserSco(const TUser* user) {
    std::vector<std::string> votes;
    for (const Value& item : user->ro_items) {
        std::string trait = zunStringUtil::between(item["sysmsg"].textOr(), "emo|", "|");
        if (std::find(kTraits.begin(), kTraits.end(), trait) != kTraits.end())
            votes.push_back(std::move(trait));
    }
    const Value shares = Value::record();
    for (const std::string_view trait : kTraits) {
        const auto count = static_cast<double>(std::count(votes.begin(), votes.end(), trait));
        // Without votes each share is 0; dividing would give NaN.
        shares.set(trait, votes.empty() ? 0 : count / static_cast<double>(votes.size()));
    }
    return shares;
}

int GameRatings::getUserRatingByPage(const TUser* user, int page_id) {
    // Pages count from 1, the array from 0. Page 2 is in range but has no props, so it sums to 0
    // like a page out of range.
    if (page_id < 1 || page_id > std::ssize(kPageProps)) return 0;
    double sum = 0;
    for (const char* prop : kPageProps[page_id - 1]) sum += GameDBv3::getUserSrvPropI(user, prop);
    return toInt(sum);
}

// The player's own count grows even without a corporation. When nothing goes to a ladder, there is
// no count to wait for, and okStatedOn runs inside the call, after onClose.
void GameRatings::StatUserOmb(int bonus_real, std::function<void()> okStatedOn,
                              std::function<void()> onClose) {
    const int corporation = Corporations::homeCorporation();
    const bool goes_to_ladder = bonus_real != 0 && corporation >= 0;
    if (bonus_real != 0) GameDBv3::incUserSrvProp(nullptr, "battles_any_ombrl", bonus_real);
    if (goes_to_ladder) creditCorporation(corporation, bonus_real, okStatedOn);
    runIfGiven(onClose);
    if (!goes_to_ladder) runIfGiven(okStatedOn);
}

int GameRatings::getLocationWinBns(int battle_location) {
    const std::optional<Location> location = Location::at(battle_location);
    if (!location || location->corps_pwrmul.isNil()) return 0;
    // The root of the level, but at least 1: level 25 gives 5 and level 0 gives 1. A location
    // without corps_pwrmul gave 0 above.
    return std::max(1, toInt(std::sqrt(Core::getCurrentUser()->level)));
}

}  // namespace apsis
