/*
 * Turns a building's configuration and the cached corporation scores into the BuildingState that
 * the rooms draw. Scores travel from the server's ladder through readScores into
 * corp_values_caches, and buildingState reads only that cache, so a building counts as level at 0
 * until an answer has been stored. The same cache holds the end times of building locks under keys
 * of their own. Visit records are kept apart, in a server property of the user, and decide whether
 * the prize of the running period has already been taken.
 */
#include "game/rooms/building_scores.h"

#include <algorithm>
#include <limits>

#include "base/number.h"
#include "core/array_util.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "data/game_db.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr int kCorporations = Corporations::kCorporationCount;
constexpr char kVisitsProp[] = "sworld_pends";
constexpr int kDrawAtRandom = -1;

std::string lockKey(const std::string& building_id) {
    return building_id + "_lock";
}

// Every client must come to the same prize without asking the server.
std::string prizeOfPeriod(const Value& building, int period_start) {
    // The product is formed in 64 bits and then cut to 32, and the cut is part of the draw: a
    // client that kept more bits would arrive at another index.
    const std::int64_t hash = zunNumberUtil::crc16(BuildingScores::idOf(building));
    const auto seed = static_cast<std::int32_t>(hash * GameDBv3::today_ttl + period_start);
    // The smallest 32-bit number has no positive counterpart, so std::abs would overflow on it.
    // That one seed goes to the random draw instead.
    const int index = seed == std::numeric_limits<std::int32_t>::min() ? kDrawAtRandom : std::abs(seed);
    return zunArrayUtil::randomArrayItem(building["prizes"], index).textOr();
}

// The corporation that has this score, unless another has it too.
int soleOwner(const std::array<double, kCorporations>& scores, double score) {
    // Corporations are numbered from 1, which leaves 0 free for a tie. With scores 7, 4, 4 the
    // best, 7, belongs to corporation 1, while the worst, 4, is counted twice and gives 0.
    if (std::count(scores.begin(), scores.end(), score) != 1) return 0;
    return static_cast<int>(std::find(scores.begin(), scores.end(), score) - scores.begin()) + 1;
}

// Needs the scores filled in first. When all are equal, as before the first read, the difference
// is 0 and there is neither a winner nor a loser.
void rankCorporations(BuildingState& state) {
    const auto [worst, best] = std::minmax_element(state.scores.begin(), state.scores.end());
    state.corp_diff = *best - *worst;
    state.corp_win = soleOwner(state.scores, *best);
    state.corp_loose = soleOwner(state.scores, *worst);
}

}  // namespace

// An empty prize means there is nothing for this player, and PRODIN_WAIT that it was taken in this
// period. Neither can be collected.
bool BuildingState::offersPrize() const {
    return !bld_prize.empty() && bld_prize != BuildingScores::PRODIN_WAIT;
}

Value::List BuildingScores::buildings(const TUser* user) {
    return GameDBv3::getUserGameParamA(user, "_sworld_buildings_h").items();
}

// Shifts the zero-based home corporation to the numbering of corp_win, so that the two can be
// compared directly.
int BuildingScores::corporationOf(const TUser* user) {
    return Corporations::homeCorporation(user) + 1;
}

BuildingState BuildingScores::buildingState(const Value& building, const TUser* user, bool is_tutorial) {
    const std::string id = idOf(building);
    const double period_hours = building["ts_period"]["periods_h"].numberOr(0);
    BuildingState state;
    // Assigns just the PeriodicState part of the state. Without a period those fields keep their
    // defaults.
    if (period_hours > 0)
        static_cast<PeriodicState&>(state) = GameTotz::getPeriodicSt_NextTs(building["ts_period"]);
    // Overrides whatever the period calculation left in `active`. A missing or zero length is a
    // building that stays open, and a negative one switches it off.
    state.active = period_hours >= 0;
    for (int index = 0; index < kCorporations; ++index)
        state.scores[index] = std::max(cachedScore(id, index + 1), 0.0);
    if (isContested(building)) rankCorporations(state);

    if (isContested(building) && state.active) {
        // Without a period there is only the period 0, and so one prize for good.
        state.bld_prize = period_hours > 0 ? prizeOfPeriod(building, state.actual_period_id)
                                           : building["prizes"][0].textOr();
        state.bld_prize_price = building["prize_price"].optionalText();
    }

    // The tutorial must be able to collect at once: the lock is dropped, the player's corporation
    // is declared the winner, and the two branches below, which would hide the prize or mark it as
    // taken, are skipped. The prize itself was chosen above, so a building that is switched off
    // still has none here.
    if (is_tutorial) {
        corp_values_caches.erase(lockKey(id));
        state.active = true;
        state.corp_win = corporationOf(user);
    } else if (state.corp_win != corporationOf(user)) {
        // Only members of the leading corporation see a prize. A tie leaves corp_win at 0.
        state.bld_prize.clear();
    } else if (state.offersPrize() && visitRecord(user, id)["apid"].optionalInt() == state.actual_period_id) {
        // The record is matched by period id, so the prize comes back by itself when the next
        // period starts. A player with no record has no id at all, which differs from period 0.
        state.bld_prize = PRODIN_WAIT;
    }
    return state;
}

void BuildingScores::precacheZdanBalances() {
    for (const Value& building : buildings()) {
        if (!isContested(building)) continue;
        forgetLadder(idOf(building));
        readScores(idOf(building));
    }
}

// Calls `onDone` once, after success or failure alike, and callers that count their open reads
// depend on it. After a failure the earlier scores stay in the cache; after a success a
// corporation missing from the answer gets 0.
void BuildingScores::readScores(const std::string& building_id, std::function<void()> onDone) {
    const auto store = [building_id, onDone](const Value& ladder) {
        for (int corporation = 1; corporation <= kCorporations; ++corporation) {
            cachedScore(building_id, corporation) =
                ladder["data2"][fmt::format("corp{}", corporation)].numberOr(0);
        }
        if (onDone) onDone();
    };
    Core::getLadder(ladderOf(building_id), store, [onDone](const Value& error) {
        zunMixins::LOG("BuildstRoom: the scores could not be read", error);
        if (onDone) onDone();
    });
}

void BuildingScores::forgetLadder(const std::string& building_id) {
    Core::cacheLadder(ladderOf(building_id), nullptr);
}

// Looking up an unknown score inserts it as 0. Building "b1" and corporation 2 give the key
// "b1c2", which cannot meet the lock's key "b1_lock".
double& BuildingScores::cachedScore(const std::string& building_id, int corporation) {
    return corp_values_caches[fmt::format("{}c{}", building_id, corporation)];
}

// Stores the moment of unlocking, not the duration, so nothing has to count down. Locked at 1000
// for 30 seconds, the entry is 1030: at 1012 lockSecondsLeft gives 18, and at 1040 it gives 0
// instead of -10.
void BuildingScores::lockBuilding(const std::string& building_id, int seconds) {
    corp_values_caches[lockKey(building_id)] = static_cast<double>(zunTimeUtil::getTimestampSec() + seconds);
}

int BuildingScores::lockSecondsLeft(const std::string& building_id) {
    const auto lock = corp_values_caches.find(lockKey(building_id));
    if (lock == corp_values_caches.end()) return 0;
    return std::max(toInt(lock->second - static_cast<double>(zunTimeUtil::getTimestampSec())), 0);
}

Value BuildingScores::visitRecord(const TUser* user, const std::string& building_id) {
    return GameDBv3::getUserSrvPropO(user, kVisitsProp)[building_id];
}

// Merges `fields` into the building's record and writes the whole property back, so that other
// buildings and fields not named here keep their values.
void BuildingScores::updateVisitRecord(TUser* user, const std::string& building_id, const Value& fields) {
    const Value stored = GameDBv3::getUserSrvPropO(user, kVisitsProp);
    const Value visits = stored.asRecord();
    const Value record = visits.ensureRecord(building_id);
    for (const auto& [key, value] : fields.entries()) record.set(key, value);
    GameDBv3::setUserSrvPropO(user, kVisitsProp, visits);
}

}  // namespace apsis
