// A file of its own, because the X headers claim names such as Window and None.
#include "platform/desktop/window_manager.h"

#include <SDL.h>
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

void watchCovering(SDL_Window* window) {
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(system.info.x11.display, system.info.x11.window, &attributes)) return;
    XSelectInput(system.info.x11.display, system.info.x11.window,
                 attributes.your_event_mask | VisibilityChangeMask);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

std::optional<bool> coveringOf(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != VisibilityNotify)
        return std::nullopt;
    return message.msg.x11.event.xvisibility.state == VisibilityFullyObscured;
}

std::optional<std::pair<int, int>> configuredSizeOf(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ConfigureNotify)
        return std::nullopt;
    const XConfigureEvent& event = message.msg.x11.event.xconfigure;
    return std::pair(event.width, event.height);
}

}  // namespace apsis
