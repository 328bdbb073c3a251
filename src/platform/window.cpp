#include "platform/window.h"

#include <algorithm>
#include <utility>

#include "base/number.h"

namespace apsis {

PixelSize fitWindowInto(PixelSize wanted, PixelSize room, PixelSize frame, PixelSize least) {
    const auto fit = [](int length, int space, int shortest) {
        return std::max(std::min(length, space), shortest);
    };
    return {fit(wanted.width, room.width - frame.width, least.width),
            fit(wanted.height, room.height - frame.height, least.height)};
}

PixelSize Window::drawableSize() const {
    const auto scaled = [density = pixelDensity()](int units) { return toInt(roundHalfUp(units * density)); };
    return {scaled(size().width), scaled(size().height)};
}

void deliverInvocation(Window& window, std::optional<Invocation>& pending) {
    if (pending && !window.invoked.empty()) window.invoked.emit(*std::exchange(pending, std::nullopt));
}

}  // namespace apsis
