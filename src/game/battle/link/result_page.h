// The page that tells the player how a battle ended. The shutters stay closed behind it until it closes.
#pragma once

#include "game/battle/link/result_booking.h"

namespace apsis {

// For a result that has been booked. After a long battle it also queues the rating of each opponent.
void queueResultPage(const BattleResult& result);

}  // namespace apsis
