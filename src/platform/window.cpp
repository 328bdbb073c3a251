#include "platform/window.h"

#include <utility>

#include "base/number.h"

namespace apsis {

PixelSize Window::drawableSize() const {
    const auto scaled = [density = pixelDensity()](int units) { return toInt(roundHalfUp(units * density)); };
    return {scaled(size().width), scaled(size().height)};
}

void deliverInvocation(Window& window, std::optional<Invocation>& pending) {
    if (pending && !window.invoked.empty()) window.invoked.emit(*std::exchange(pending, std::nullopt));
}

}  // namespace apsis
