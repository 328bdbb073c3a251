#include "support/idle/virtual_display.h"

#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "support/idle/unreached.h"

// Last, for their macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

namespace apsis::idle {

using namespace std::chrono_literals;

namespace {

// The areas of one frame reach the X server one after another within this time, and frames come a
// sixtieth of a second apart.
constexpr Time kOneFrameMs = 5;
// How often the display's events are read while frames are counted.
constexpr auto kReadEvery = 2ms;

}  // namespace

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
    int damage_errors = 0;
    if (!XDamageQueryExtension(x_, &damage_events_, &damage_errors)) giveUp(name_ + " tells no damage");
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

double VirtualDisplay::framesShown(unsigned long window, std::chrono::milliseconds still) const {
    const Damage damage = XDamageCreate(x_, window, XDamageReportRawRectangles);
    XSync(x_, False);
    int frames = 0;
    Time last = 0;
    const auto end = std::chrono::steady_clock::now() + still;
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(x_) > 0) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type != damage_events_ + XDamageNotify) continue;
            const Time at = reinterpret_cast<const XDamageNotifyEvent&>(event).timestamp;
            if (frames == 0 || at - last > kOneFrameMs) ++frames;
            last = at;
        }
        std::this_thread::sleep_for(kReadEvery);
    }
    XDamageDestroy(x_, damage);
    XSync(x_, True);
    return frames / std::chrono::duration<double>(still).count();
}

}  // namespace apsis::idle
