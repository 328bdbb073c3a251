/*
 * Converts pictures between straight and premultiplied alpha in place and reads single pixels.
 * Both conversions share one loop and differ only in the arithmetic they hand to it.
 */
#include "base/pixels.h"

#include <algorithm>

namespace apsis {
namespace {

constexpr int kAlpha = 3;

template <class Convert>
void convertTranslucent(std::vector<std::uint8_t>& rgba, Convert convert) {
    for (std::uint8_t *pixel = rgba.data(), *end = pixel + rgba.size(); pixel != end;
         pixel += Pixels::kChannels) {
        const int alpha = pixel[kAlpha];
        // Opaque pixels are the same in both forms. Alpha 0 clears the colour below, which also
        // keeps `convert` from dividing by zero.
        if (alpha == kChannelMax) continue;
        for (int i = 0; i < kAlpha; ++i)
            pixel[i] = static_cast<std::uint8_t>(alpha ? convert(pixel[i], alpha) : 0);
    }
}

}  // namespace

// `rgba` is sized from `width` and `height`, so they must stay declared before it.
Pixels::Pixels(int columns, int rows)
    : width(std::max(columns, 0)), height(std::max(rows, 0)), rgba(offset(0, height)) {}

Color Pixels::argbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::uint8_t* pixel = at(x, y);
    return makeColor(pixel[0], pixel[1], pixel[2], pixel[kAlpha]);
}

bool Pixels::isOpaque() const {
    for (const std::uint8_t *pixel = rgba.data(), *end = pixel + rgba.size(); pixel != end;
         pixel += kChannels) {
        if (pixel[kAlpha] != kChannelMax) return false;
    }
    return true;
}

void Pixels::premultiply() {
    // Rounds to nearest: 200 at alpha 128 becomes 100, which converts back to 199.
    convertTranslucent(
        rgba, [](int channel, int alpha) { return (channel * alpha + kChannelMax / 2) / kChannelMax; });
}

void Pixels::unpremultiply() {
    convertTranslucent(rgba, [](int channel, int alpha) {
        // A channel greater than its alpha would otherwise leave the byte range and wrap.
        return std::min((channel * kChannelMax + alpha / 2) / alpha, kChannelMax);
    });
}

}  // namespace apsis
