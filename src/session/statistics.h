// A/B tests and sampled statistics of the current player. Part of `Core`.
#pragma once

#include <string_view>

namespace apsis {

class SessionStatistics {
public:
    // Counts a step for a player in a test group, by login count unless `ignor_login`.
    static void abtestStatHit(std::string_view hitmess = {}, bool ignor_login = false);

    // Whether the player's test group contains `testkey`; with `not_in_tutr`, never during a tutorial.
    static bool abtestIsOn(std::string_view testkey, bool not_in_tutr = false);

    // Sent for one player in N, where N is "stat_" + category in the game parameter "sys_triggers".
    static void sendUserStat(std::string_view item, std::string_view categ);
};

}  // namespace apsis
