/*
 * Turns the value of a sale into a number of crystals and shares that number among crystal kinds
 * drawn at random.
 */
#include "game/minigames/clearing/clearing_goals.h"

#include <algorithm>
#include <numeric>

#include "core/array_util.h"
#include "core/number_util.h"
#include "data/constants.h"
#include "game/minigames/match3/constants_bo1.h"

namespace apsis {
namespace {

constexpr int kDefaultTarget = 2;
constexpr int kLeastTarget = 3;
constexpr int kGreatestTargetAtLowLevel = 5;
constexpr int kGreatestTarget = 20;
constexpr int kCrystalKinds = 4;
constexpr int kMostGoals = 3;

}  // namespace

int clearingTarget(int win_omb, int player_level) {
    // A value of 0 or less skips the clamp, so its target of 2 lies below the least that a
    // positive value gives.
    if (win_omb <= 0) return kDefaultTarget;
    const bool is_low = player_level <= Constants::FEAT_LVL_LOWOMBCH;
    return std::clamp(win_omb, kLeastTarget, is_low ? kGreatestTargetAtLowLevel : kGreatestTarget);
}

std::vector<ClearingGoal> splitTarget(int target, const std::vector<int>& kinds) {
    const int count = static_cast<int>(kinds.size());
    std::vector<ClearingGoal> goals;
    for (int i = 0; i < count; ++i) {
        // The divisor stays the full count while target shrinks: 10 over three kinds gives 3, then
        // 7 / 3 = 2, and the last kind takes the 5 left.
        const int share = i + 1 < count ? target / count : target;
        target -= share;
        // A goal of 0 would be met from the start, so 2 over three kinds asks for 1, 1 and 2.
        goals.push_back({.chip = kinds[i], .needed = std::max(share, 1)});
    }
    return goals;
}

std::vector<ClearingGoal> drawGoals(int target) {
    std::vector<int> kinds(kCrystalKinds);
    std::iota(kinds.begin(), kinds.end(), ConstantsBO1::m3defn.cell_supr_omb_id0);
    kinds = zunArrayUtil::getRandomized(std::move(kinds));
    kinds.resize(zunNumberUtil::randomInteger(1, kMostGoals));
    return splitTarget(target, kinds);
}

}  // namespace apsis
