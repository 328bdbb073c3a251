// What a new player is taught at the start of certain turns of their first battles.
#pragma once

namespace apsis {

class MainBattle;

void showTurnTutorial(MainBattle& screen);

}  // namespace apsis
