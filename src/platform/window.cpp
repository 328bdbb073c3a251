#include "platform/window.h"

#include "base/number.h"

namespace apsis {

PixelSize Window::drawableSize() const {
    const auto scaled = [density = pixelDensity()](int units) { return toInt(roundHalfUp(units * density)); };
    return {scaled(size().width), scaled(size().height)};
}

}  // namespace apsis
