#include "support/idle/virtual_display.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "support/idle/unreached.h"

// Last, for its macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace apsis::idle {

using namespace std::chrono_literals;

VirtualDisplay::VirtualDisplay(bool with_window_manager) {
    int ready[2];
    if (pipe(ready) != 0) giveUp("no pipe");
    server_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                 fmt::format("{}x{}x24", kFullHd.width, kFullHd.height), "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, ready[1]);
    close(ready[1]);
    char number[16] = {};
    if (read(ready[0], number, sizeof number - 1) <= 0) giveUp("Xvfb did not start");
    close(ready[0]);
    name_ = ":" + std::string(number, strcspn(number, "\n"));
    // A display that has only just started may not take connections at once.
    for (int tries = 0; tries < 20 && !x_; ++tries) {
        x_ = XOpenDisplay(name_.c_str());
        if (!x_) std::this_thread::sleep_for(250ms);
    }
    if (!x_) giveUp("cannot open " + name_);
    if (with_window_manager) {
        manager_.emplace(std::vector<std::string>{"openbox"}, environment());
        std::this_thread::sleep_for(1s);
    }
}

VirtualDisplay::~VirtualDisplay() {
    manager_.reset();
    XCloseDisplay(x_);
}

std::string VirtualDisplay::xdotool(const std::string& arguments) const {
    return runText("DISPLAY=" + name_ + " xdotool " + arguments + " 2>/dev/null");
}

Sketch VirtualDisplay::sketchOf(unsigned long window) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x_, window, &attributes)) return {};
    XImage* image = XGetImage(x_, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return {};
    Sketch sketch = Sketch::of(attributes.width, attributes.height, [&](int x, int y) {
        return static_cast<Color>(XGetPixel(image, x, y) & 0xffffff);
    });
    XDestroyImage(image);
    return sketch;
}

}  // namespace apsis::idle
