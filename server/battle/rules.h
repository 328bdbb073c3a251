// The rules of a queue, from the parameter "srv_battles" (content/config/arena.py describes the keys).
// Whatever the parameter "srv_battle_staging" holds replaces them in every queue: that is how a scenario
// fixes a battle's field, seed and bots.
#pragma once

#include <string_view>

#include "base/value.h"

namespace apsis::server {

class World;

inline constexpr std::string_view kDuelQueue = "duel";
inline constexpr std::string_view kTournamentQueue = "htot";

// Missing for an unknown queue.
Value rulesOfQueue(const World& world, std::string_view queue);

// The editor's blocks of one of the rules' "fields". Throws when its file cannot be read.
Value drawField(World& world, const Value& rules);

}  // namespace apsis::server
