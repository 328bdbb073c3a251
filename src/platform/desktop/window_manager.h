// A bare X server, such as a virtual one, has no window manager to grant a window's requests.
#pragma once

#include <optional>
#include <utility>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace apsis {

bool lacksWindowManager(SDL_Window* window);

// Asks the X server to tell when the window is wholly covered and when it is not, which SDL does not
// report itself. Its answers come as SDL's window-system events.
void watchCovering(SDL_Window* window);
// Whether such an event says that the window is now wholly covered, or that it is not; nothing for any
// other event.
std::optional<bool> coveringOf(const SDL_SysWMmsg& message);
// The size that the X server has given the window, when the event tells it; nothing for any other event.
std::optional<std::pair<int, int>> configuredSizeOf(const SDL_SysWMmsg& message);

}  // namespace apsis
