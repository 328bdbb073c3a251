// A file of its own, because the X headers claim names such as Window and None.
#include "platform/desktop/window_manager.h"

#include <SDL_syswm.h>

#include <algorithm>

namespace apsis {

bool lacksWindowManager(SDL_Window* window) {
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return false;

    Display* display = system.info.x11.display;
    const Atom mark = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    int count = 0;
    Atom* properties = XListProperties(display, DefaultRootWindow(display), &count);
    const bool is_marked = std::find(properties, properties + count, mark) != properties + count;
    if (properties) XFree(properties);
    return !is_marked;
}

}  // namespace apsis
