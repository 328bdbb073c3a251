// The two ends of a participant's time on the field: the beam that brings it, and its win, death or
// gathering.
#pragma once

#include "game/battle/battle_item_player.h"

namespace apsis {

// How a field item leaves; players leave with the server's own states.
inline constexpr int kItemBlownUp = 0;
inline constexpr int kItemGathered = -1;
inline constexpr int kItemTakenByWinner = -2;

void playArrival(BattleItemPlayer& player);
// Drops the participant's record, and plays the end that the state calls for.
void playFinish(BattleItemPlayer& player, int state);

}  // namespace apsis
