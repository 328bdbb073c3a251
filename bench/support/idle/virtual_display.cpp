/*
 * Starts an Xvfb server, connects to it and observes windows through that one connection.
 * Screenshots become sketches, while frame counting and waiting for calm both run on watchDamage,
 * which groups the server's damage reports into frames by their timestamps. The constructor must
 * go in order: server, display name, connection, damage extension, then the window manager, which
 * needs the name.
 */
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
// A frame that shows this much of the window or more draws all of it anew, as while the screen moves in.
constexpr double kWholeShare = 0.9;

}  // namespace

VirtualDisplay::VirtualDisplay(bool with_window_manager) {
    int ready[2];
    if (pipe(ready) != 0) giveUp("no pipe");
    server_.emplace(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                 fmt::format("{}x{}x24", kFullHd.width, kFullHd.height), "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, ready[1]);
    // With the bench's own write end closed, the read below returns 0 if Xvfb dies early, instead
    // of waiting forever.
    close(ready[1]);
    char number[16] = {};
    if (read(ready[0], number, sizeof number - 1) <= 0) giveUp("Xvfb did not start");
    close(ready[0]);
    // Xvfb writes its number and a newline: "99\n" becomes ":99".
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
    // The window manager stops while its display still exists. The server is a member, so it goes
    // only after this body has closed the connection.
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

template <class Visit>
void VirtualDisplay::watchDamage(unsigned long window, std::chrono::milliseconds longest, Visit visit) const {
    // Raw rectangles report each drawing, even over a place already damaged, so repeated frames
    // are not merged away.
    const Damage damage = XDamageCreate(x_, window, XDamageReportRawRectangles);
    // Makes sure that the server has taken the request before the time starts to run.
    XSync(x_, False);
    Time last = 0;
    bool seen = false;
    bool watching = true;
    const auto end = std::chrono::steady_clock::now() + longest;
    while (watching && std::chrono::steady_clock::now() < end) {
        while (watching && XPending(x_) > 0) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type != damage_events_ + XDamageNotify) continue;
            const auto& notify = reinterpret_cast<const XDamageNotifyEvent&>(event);
            // The gap is measured from the previous area, not from the frame's first: stamps 100,
            // 104 and 108 are one frame, and 117 opens the next.
            const bool opens_frame = !seen || notify.timestamp - last > kOneFrameMs;
            seen = true;
            last = notify.timestamp;
            watching = visit(static_cast<double>(notify.area.width) * notify.area.height, opens_frame);
        }
        // Called even when nothing was drawn, so that a visitor waiting for calm can see time pass
        // and stop.
        watching = watching && visit(0, false);
        std::this_thread::sleep_for(kReadEvery);
    }
    XDamageDestroy(x_, damage);
    // Discards the events still queued, or the next watch would count them as its own.
    XSync(x_, True);
}

double VirtualDisplay::framesShown(unsigned long window, std::chrono::milliseconds still) const {
    int frames = 0;
    watchDamage(window, still, [&](double, bool opens_frame) {
        frames += opens_frame;
        return true;
    });
    // 30 frames over a `still` of 500 ms make 60 a second.
    return frames / std::chrono::duration<double>(still).count();
}

bool VirtualDisplay::waitUntilStill(unsigned long window, std::chrono::milliseconds calm,
                                    std::chrono::milliseconds patience) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x_, window, &attributes)) return false;
    // For a window of 1920 by 1080 this is 1,866,240 pixels.
    const double whole = kWholeShare * attributes.width * attributes.height;
    auto calm_since = std::chrono::steady_clock::now();
    double frame = 0;
    bool still = false;
    watchDamage(window, patience, [&](double area, bool opens_frame) {
        const auto now = std::chrono::steady_clock::now();
        // Areas add up within a frame, so one drawn in several pieces can still reach the
        // threshold; overlapping pieces count more than once.
        frame = (opens_frame ? 0 : frame) + area;
        // Only a nearly whole frame restarts the calm; small animations may go on without delaying
        // it.
        if (frame >= whole) calm_since = now;
        still = now - calm_since >= calm;
        return !still;
    });
    return still;
}

}  // namespace apsis::idle
