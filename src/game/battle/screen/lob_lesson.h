// The lesson in which the opponent first hides behind a hill: an arrow shows where the pointer raises the
// shot's path over it, and a panel says how the path is raised by hand.
#pragma once

namespace apsis {

class BattleItemPlayer;

// For the rest of the turn, while the own shot would have to go over the ground to meet the nearest opponent.
// Nothing once that turn is over.
void teachLob(BattleItemPlayer& me, int turn);

}  // namespace apsis
