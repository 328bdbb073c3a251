// A bare X server, such as a virtual one, has no window manager to grant a window's requests.
#pragma once

struct SDL_Window;

namespace apsis {

bool lacksWindowManager(SDL_Window* window);

}  // namespace apsis
