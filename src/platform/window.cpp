/*
 * Works out window sizes and positions that suit the desktop, converts window units to pixels, and
 * hands over the start-up invocation once someone listens.
 */
#include "platform/window.h"

#include <algorithm>
#include <utility>

#include "base/number.h"

namespace apsis {

PixelSize fitWindowInto(PixelSize wanted, PixelSize room, PixelSize frame, PixelSize least) {
    const auto fit = [](int length, int space, int shortest) {
        // The lower limit is applied last and wins even over the room. A wanted width of 1366 in a
        // room of 1280 with a frame of 10 gives 1270, or 1300 if that is the least.
        return std::max(std::min(length, space), shortest);
    };
    return {fit(wanted.width, room.width - frame.width, least.width),
            fit(wanted.height, room.height - frame.height, least.height)};
}

PixelPoint placeWindowIn(PixelPoint at, PixelSize size, const ScreenRoom& room, const WindowFrame& frame) {
    const bool within = at.x - frame.left >= room.at.x && at.y - frame.top >= room.at.y &&
                        at.x + size.width + frame.right <= room.at.x + room.size.width &&
                        at.y + size.height + frame.bottom <= room.at.y + room.size.height;
    if (within) return at;
    // Centres the window with its frame, on both axes even if only one was outside. With a room
    // 1000 wide at 0, borders of 5 and a width of 600, x is 5 + 390 / 2 = 200.
    return {room.at.x + frame.left + (room.size.width - frame.left - frame.right - size.width) / 2,
            room.at.y + frame.top + (room.size.height - frame.top - frame.bottom - size.height) / 2};
}

PixelSize Window::drawableSize() const {
    // 801 units at a density of 1.5 are 1201.5 pixels, which become 1202.
    const auto scaled = [density = pixelDensity()](int units) { return toInt(roundHalfUp(units * density)); };
    return {scaled(size().width), scaled(size().height)};
}

void deliverInvocation(Window& window, std::optional<Invocation>& pending) {
    // `exchange` empties `pending` before the listeners run, so it is not delivered twice. Without
    // a listener it stays for a later poll.
    if (pending && !window.invoked.empty()) window.invoked.emit(*std::exchange(pending, std::nullopt));
}

}  // namespace apsis
