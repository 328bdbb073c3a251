// What a server is started with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis::server {

struct Options {
    // Parameters that replace the configuration's; null removes one.
    Value config = Value::record();
    // The built content, with "remote" and "server" in it.
    std::filesystem::path content_folder = {};
    std::string database = ":memory:";
    // Players from before devices had credentials, by the names that their devices log in with, whom the
    // host hands to the next device that asks for each.
    std::vector<std::string> handed_over = {};
    // Hears of the server's own faults, a line each.
    std::function<void(const std::string&)> report = {};
    std::uint64_t seed = 1;
    // How many new players, of devices and browsers, one address may make in an hour.
    int new_players_per_hour = 4;
    // Whether there are simulated players, and whether they also act unasked: small talk, gifts, viruses.
    bool simulated_initiative = true;
    bool simulated_players = true;
};

}  // namespace apsis::server
