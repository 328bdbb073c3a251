// Clans. A clan's record is {clan_id, stats, members}; each member's `dats` names the clan and the role.
#pragma once

#include <string_view>

#include "base/value.h"

namespace apsis::server {

class World;
struct Player;

// The new clan's record, with the founder as its administrator.
Value foundClan(World& world, Player& founder);
void admitToClan(const Value& clan, Player& player);
// Others read a clan's title beside its card and on the map. What shows nothing goes from it, as from a
// host's name, and a title that a reader cannot tell from another clan's is refused.
void retitleClan(World& world, const Value& clan, std::string_view title);

// Adds a battle's results to the figures of the player's clan, if there is one.
void creditClan(World& world, const Player& player, int kills, int wins, int crystals);

}  // namespace apsis::server
