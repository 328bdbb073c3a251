// The fighters that players, simulated players and nameless bots bring to a battle.
#pragma once

#include <cstdint>
#include <string>

#include "server/battle/sim/fighter.h"

namespace apsis::server {

class World;
struct Player;

// A player's place in a queue.
struct Ticket {
    std::string uid;
    std::string channel;
    std::string queue;
    int capsule_id = 0;  // In the catalogue,
    int stack_id = 0;    // and among the player's items.
    std::string client_meta = {};
    std::string abils = {};
    int side = 0;
    std::string duel_partner = {};  // A channel.
    std::int64_t since_ms = 0;
};

Fighter fighterOfTicket(World& world, const Ticket& ticket, const Value& rules);
// Clients show it as a player like any other.
Fighter fighterOfSimulated(World& world, const Player& player, const Value& rules);
// `number` picks among the rules' "bots" and tells the bots of a battle apart.
Fighter botFighter(World& world, Random& random, const Value& rules, int number);

std::string botId(Random& random, int number);

}  // namespace apsis::server
