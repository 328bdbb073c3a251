// A player made to order, for scenarios and for the simulated population.
//
//     service.preparePlayer("kira", {.items = {"3x200"}, .level = 5, .money_real = 40});
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis::server {

class World;
struct Player;

// What is not given stays as it is; for a new player, as registration leaves it.
struct PlayerSetup {
    Value dats = {};
    // Since the last login. A new player has been here today, so no daily bonus is due.
    std::optional<int> days_away = {};
    // Both since registration and with a login.
    std::optional<int> days_played = {};
    std::optional<int> experience = {};
    // The host of a new player.
    std::string host_id = "HEXLUME";
    // Item references. What they bring (items, timed effects, passes) is added free of charge.
    std::vector<std::string> items = {};
    std::optional<int> level = {};
    std::optional<int> logins = {};
    std::optional<int> money_game = {};
    std::optional<int> money_real = {};
    std::optional<std::string> name = {};
    // Merged key by key, as `dats` is; null deletes.
    Value props = {};
    // Throws away the starting items, or whatever else the player has, before `items` are added.
    bool without_items = false;
};

Player& applySetup(World& world, const std::string& uid, const PlayerSetup& setup);

}  // namespace apsis::server
