// What players have earned, from the moment they finish until their clients have asked for it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis::server {

class World;
struct Player;

struct Result {
    std::string uid;
    std::string queue;
    Value rewards;  // The queue's.
    bool won = false;
    bool surrendered = false;
    int kills = 0;
    std::vector<std::string> trophies = {};
};

class Results {
public:
    void keep(World& world, const std::string& token, Result result);
    // The answer's "rt_data", or a missing value. Only the first claim pays; a retry gets the same answer.
    Value claim(World& world, Player& player, const std::string& token);

private:
    struct Kept {
        Result result;
        std::int64_t since_ms;
        bool paid = false;
    };

    std::map<std::string, Kept> kept_;  // By the token of the player's seat.
};

}  // namespace apsis::server
