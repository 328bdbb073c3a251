// How capsules get hurt. One that has no health left stays in the battle until the turn is settled, because
// clients drop the bullets of a participant who has finished.
#pragma once

#include "server/battle/sim/fighter.h"

namespace apsis::server {

class Turn;

struct Blow {
    const Fighter& attacker;
    const Weapon& weapon;
    Point direction;
    double strength = 1;
};

// Skills, fortification and boosts of both sides decide how much of it arrives.
void hit(Turn& turn, Fighter& victim, const Blow& blow);
// Hits capsules, the attacker's too, and pushes or destroys items.
void blast(Turn& turn, const Fighter& attacker, const Weapon& weapon, Point centre);
// For a capsule that has fallen into the pit.
void destroy(Turn& turn, Fighter& victim);
// Makes the attacker the killer, should the victim not survive this turn and the next.
void blame(const Turn& turn, Fighter& victim, const Fighter& attacker);
// The turn limit's toll.
void wearDown(Turn& turn);

}  // namespace apsis::server
