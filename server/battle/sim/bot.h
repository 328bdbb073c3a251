// A bot's move. It sees what a player sees, keeps the rules that clients enforce for players (reloading, and
// the jump after contact), and does not allow for wind.
#pragma once

#include "server/battle/sim/weapons.h"

namespace apsis::server {

struct Battle;
struct Fighter;

Move chooseMove(Battle& battle, const Fighter& fighter);

}  // namespace apsis::server
