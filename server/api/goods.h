// Money and items: the only ways in which they change. What a profile of the catalogue can do is
// described in content/README.md. All of these throw a Refusal when they cannot be done.
#pragma once

#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis::server {

class World;
struct Player;

// Where a player's `dats` keep {effect, item} of the last tap with an "rt_effect", until a battle takes it.
inline constexpr std::string_view kTappedBattleEffect = "rt_tapped";

// Takes the amounts from the balances; a negative one is given.
void charge(Player& player, double game_money, double crystals);

// Taps a catalogue entry `times` times: charges the price that often and gives what the reference
// brings. Returns the ids of the stacks that have received something.
std::vector<int> tapArtikul(World& world, Player& player, std::string_view reference, int times = 1);
// The same for a prize, whose price is not asked.
std::vector<int> grant(World& world, Player& player, std::string_view reference);
// Sells, uses or throws away owned items: "2x17|sell" names the stack with the id 17.
void tapArtifact(World& world, Player& player, std::string_view reference, int times = 1);

// Adds to the player's stack of an entry, as far as its "max_count" allows, in place of whatever else the
// player has of its uniqueness group. Returns the stack's id.
int addItems(World& world, Player& player, const Value& entry, int count);
void removeItems(Player& player, int item_id, int count);
// How many more of an entry the player can hold.
int roomFor(const Player& player, const Value& entry);

}  // namespace apsis::server
