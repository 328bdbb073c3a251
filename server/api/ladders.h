// Named rankings: an entry a player, best first, and counters beside them.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

class World;
struct Player;

inline constexpr int kCorporations = 3;

// "corp1" for the corporation with index 0: its ladder, and its counter in a building's.
std::string corporationCode(int index);

// Replaces the player's entry.
void setLadderEntry(World& world, std::string_view code, const Player& player, double value,
                    const std::string& text);
void addToLadderCounter(World& world, std::string_view code, std::string_view counter, double amount);

}  // namespace apsis::server
