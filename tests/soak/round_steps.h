// The steps that the endurance tests' rounds of play are made of.
#pragma once

#include "support/game_driver.h"

namespace apsis {

// Whatever page or dialog has opened meanwhile, gone.
void closePages();
// Waits that many seconds, closing what opens meanwhile.
void dismissPages(GameDriver& game, int seconds);
// The room, once its pages are closed.
void enterRoom(GameDriver& game, const char* room);
// A battle in the first sector, won against the bot that the scenario has staged; it ends in the city.
void fightTheBot(GameDriver& game);

}  // namespace apsis
