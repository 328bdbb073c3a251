// An X display of the idle bench's own, with or without a window manager: without one the game cannot go
// fullscreen and keeps its window; with one it fills the screen, as it does on a desktop.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "platform/window.h"
#include "support/idle/programs.h"
#include "support/idle/sketch.h"

struct _XDisplay;

namespace apsis::idle {

// The display's screen, which a game in fullscreen fills.
inline constexpr PixelSize kFullHd = {1920, 1080};

class VirtualDisplay {
public:
    explicit VirtualDisplay(bool with_window_manager);
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    // For the programs that show on it.
    std::map<std::string, std::string> environment() const { return {{"DISPLAY", name_}}; }
    // What xdotool prints, leading the pointer, the keys and the windows on this display.
    std::string xdotool(const std::string& arguments) const;
    // What the window shows now.
    Sketch sketchOf(unsigned long window) const;
    // How many pictures a second the window shows over `still`, which it waits.
    double framesShown(unsigned long window, std::chrono::milliseconds still) const;
    // Waits until no frame of the window has shown nearly all of it for `calm`, as once a screen's opening
    // moves are over, and at most `patience`: whether it came.
    bool waitUntilStill(unsigned long window, std::chrono::milliseconds calm,
                        std::chrono::milliseconds patience) const;

private:
    // Calls `visit(area, opens_frame)` for each area of the window that its frames show, as they come, and
    // with an empty one between them, for at most `longest` and while it returns true.
    template <class Visit>
    void watchDamage(unsigned long window, std::chrono::milliseconds longest, Visit visit) const;

    std::optional<Child> server_;
    std::optional<Child> manager_;
    std::string name_;
    _XDisplay* x_ = nullptr;
    // Where the events of the display's damage extension begin among its events.
    int damage_events_ = 0;
};

}  // namespace apsis::idle
