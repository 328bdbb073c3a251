// The mobile store's prompt to rate the game.
#pragma once

namespace apsis {

// When the player's own station is first shown, counts the launch and prompts if the rules call for it.
void askForRatingAtStation();

}  // namespace apsis
