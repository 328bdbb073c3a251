// How many crystals of which kinds win a game of crystal clearing.
#pragma once

#include <vector>

namespace apsis {

struct ClearingGoal {
    bool isMet() const { return current >= needed; }

    int chip = 0;  // The crystal kind.
    int current = 0;
    int needed = 1;
};

// The number of crystals to collect for a sale of that value.
int clearingTarget(int win_omb, int player_level);
// Shares the target among the kinds, the last of which gets the most.
std::vector<ClearingGoal> splitTarget(int target, const std::vector<int>& kinds);
// The same for one to three kinds drawn by lot.
std::vector<ClearingGoal> drawGoals(int target);

}  // namespace apsis
