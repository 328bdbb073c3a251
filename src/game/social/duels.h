// Challenges between online players. The invitation and its answer are flagged chat messages, and an accepted
// duel makes both clients broadcast EVENTID_RT_BATTLDUELR with the same pair of channels. Part of `MenuChat`.
#pragma once

#include <string>

#include "base/value.h"

namespace apsis {

class Duels {
public:
    enum Answer { kAccepted = 1, kDeclined = 0, kNotReady = -1, kLookingForBattle = -2, kFighting = -3 };

    // `target` has `rwc` and `nick`, as a presence record does. With `preliminary` the player confirms
    // first.
    static void onServerMessageDuelInit(const Value& target, bool preliminary);
    static void onServerMessageDuelOk(const std::string& inviter_rwc, Answer answer);
    // Acts on a duel message that is addressed to this player. An acceptance counts once, and only from a
    // player who was invited.
    static void onServerMessageDuelCheck(const Value& message);
};

}  // namespace apsis
