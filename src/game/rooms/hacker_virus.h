// The virus that a player pays a hacker to plant on a friend's buildings, and its paid cure. It exists only
// as markers in the victim's diary, of which the newest decides. Part of `BuildstRoom`.
#pragma once

#include "base/value.h"

namespace apsis {

class TUser;

class HackerVirus {
public:
    // The diary message of the virus that sits on the player's buildings, or null.
    static Value isUserBuildingWithVirus(const TUser* user);
    // Of the current player. A preliminary call asks first.
    static void cureVirus(bool preliminary);

    static bool canBeAttacked(const TUser& user);
    // What a won duel brings, wherever the player is by then.
    static void addVirus2building(TUser& victim);

protected:
    // False, after an alert, while the victim is at the game.
    static bool passesOnlineCheck(const TUser& victim);
    // Asks for the hacker's fee and starts the duel.
    static void offerAttack(TUser& victim);
};

}  // namespace apsis
