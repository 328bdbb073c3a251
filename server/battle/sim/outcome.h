// Who leaves a battle, and who wins it. There is always a winner, since nothing else lets viewers go.
#pragma once

#include "base/value.h"

namespace apsis::server {

class Turn;
struct Battle;

void dismissSurrendered(Turn& turn);
// Finishes the destroyed, and the battle when one fighter is left. Tells whether anybody has lost.
bool settleLosses(Turn& turn);
Value loserIds(const Battle& battle);

}  // namespace apsis::server
