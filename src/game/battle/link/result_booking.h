// Books a battle's result into the player's props and quests.
#pragma once

#include <string>
#include <vector>

#include "base/value.h"

namespace apsis {

// The answer to "rt_query". Its record also serves as the parameters of the result page's texts.
struct BattleResult {
    explicit BattleResult(const Value& rt_data);

    Value record;
    bool won;
    int kills;
    std::string queue;
};

// Adds what the page shows to the result's record, and gives the references of the awards still to be tapped.
std::vector<std::string> bookResult(const BattleResult& result);

}  // namespace apsis
