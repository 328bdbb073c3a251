// The window or canvas that the game draws into, and the application events that come with it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/signal.h"
#include "platform/expected.h"

namespace apsis {

// The size that the game's screens are laid out for, which a new window takes where it fits.
inline constexpr PixelSize kNaturalWindowSize = {1366, 768};

struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

// The part of the screen that the desktop leaves beside its panels.
struct ScreenRoom {
    PixelPoint at;
    PixelSize size;
};

// What a window manager puts around a window on each side: the borders and the title bar.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The largest size up to `wanted` whose window, with its frame and title bar, fits the room that the desktop
// leaves beside its panels; never below `least`.
PixelSize fitWindowInto(PixelSize wanted, PixelSize room, PixelSize frame, PixelSize least);
// Where a window of `size` at `at` goes so that its frame and title bar lie within the room: where it is if
// they do, or else the middle of the room. Both are of the window's inside, which the frame surrounds.
PixelPoint placeWindowIn(PixelPoint at, PixelSize size, const ScreenRoom& room, const WindowFrame& frame);

enum class Cursor { kArrow, kHand, kText, kHidden };

// How the application was started.
struct Invocation {
    std::vector<std::string> arguments;  // Without the program's name.
    std::string working_folder;
};

// The browser's report that it has slowed down a hidden page, or resumed it.
struct ThrottleReport {
    enum class State { kThrottle, kPause, kResume };

    State state = State::kResume;
    double target_frame_rate = 0;
};

class Window {
public:
    virtual ~Window() = default;

    // In window units, which are also those of mouse positions.
    virtual PixelSize size() const = 0;
    // Pixels of the GL surface to a window unit.
    virtual double pixelDensity() const = 0;
    // The size of the GL surface.
    PixelSize drawableSize() const;
    // The size that the window would have in fullscreen.
    virtual PixelSize screenSize() const = 0;

    virtual bool isFullscreen() const = 0;
    virtual Expected<void> setFullscreen(bool fullscreen) = 0;

    // Whether an OpenGL ES 2 context (no depth; an 8-bit stencil on a graphics card) is current. Without one,
    // as in most headless runs, no GL function may be called.
    virtual bool hasGlContext() const = 0;
    // Whether the GL drawable still holds what was drawn into it once that is shown, so that a frame may
    // draw only what changed, straight into it. Otherwise its contents after `present` are undefined.
    virtual bool keepsPicture() const { return false; }
    // Shows what was drawn. `changed` are the parts that differ from what the window shows, in whole
    // pixels of the drawable from its top left: a drawable that keeps its picture may show only those,
    // any other shows everything. A frame that does not call it leaves the last picture on screen.
    virtual void present(std::span<const Rect> changed) = 0;
    // False while the window is minimised, hidden or covered, so that nothing of it can be seen. It is
    // `exposed` when it shows again.
    virtual bool isShown() const { return true; }

    // Only a browser has a menu of its own on the right button.
    virtual void hideContextMenu() {}
    virtual void setCursor(Cursor cursor) = 0;
    virtual std::string clipboardText() const = 0;
    virtual void setClipboardText(const std::string& text) = 0;

    // Once, at the first poll that finds a listener. Never in a browser.
    Signal<const Invocation&> invoked;
    Signal<> activated;
    Signal<> deactivated;
    // Browser only, in place of `activated` and `deactivated`.
    Signal<const ThrottleReport&> throttled;
    // The size or the pixel density has changed.
    Signal<> resized;
    Signal<> maximized;
    // The picture on screen was lost and must be drawn again although nothing has changed.
    Signal<> exposed;
    // The player asks to close the window. Nothing happens until a listener calls `Platform::quit`.
    Signal<> close_requested;
};

// Emits `invoked` with the pending invocation at the first poll that finds a listener, and forgets it.
void deliverInvocation(Window& window, std::optional<Invocation>& pending);

}  // namespace apsis
