// Makes a battle of those who have come to it: players, simulated players and nameless bots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/battle/sim/battle.h"

namespace apsis::server {

class World;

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
    std::string session_digest = {};
};

// Who is to fight. Bots fill what the rules' "seats" leave.
struct Lineup {
    std::string queue;
    std::vector<Ticket> tickets = {};
    std::vector<std::string> simulated_uids = {};
    std::vector<std::string> viewer_channels = {};
};

// The fighters are in the lineup's order, with the bots last. Clients show a simulated player as a real one.
BattleSetup setUpBattle(World& world, const Lineup& lineup, const Value& rules);

// `number` tells the bots of a battle apart.
std::string botId(Random& random, int number);

}  // namespace apsis::server
