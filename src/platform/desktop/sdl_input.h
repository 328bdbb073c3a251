// Turns SDL's mouse and keyboard events into the game's.
#pragma once

#include <SDL.h>

#include "platform/input.h"

namespace apsis {

// Ignores every event that is not input.
void emitInput(const SDL_Event& event, Input& input);

}  // namespace apsis
