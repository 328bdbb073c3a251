// The arithmetic of premultiplied pixels that everything which draws into a bitmap shares.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/pixels.h"

namespace apsis {

using Rgba = std::array<uint8_t, 4>;

// Rounds and holds within 0..255; NaN gives 0.
inline uint8_t toByte(double value) {
    return value > 0 ? static_cast<uint8_t>(std::min(value + 0.5, 255.0)) : 0;
}

// a * b / 255, rounded.
inline uint8_t multiplyBytes(unsigned a, unsigned b) {
    const unsigned product = a * b + 128;
    return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

inline Rgba opaque(uint32_t rgb) {
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
}

inline void blendOver(uint8_t* target, const uint8_t* source, uint8_t opacity) {
    const uint8_t alpha = multiplyBytes(source[3], opacity);
    if (alpha == 0) return;
    for (int channel = 0; channel < 4; ++channel) {
        target[channel] =
            multiplyBytes(source[channel], opacity) + multiplyBytes(target[channel], 255 - alpha);
    }
}

// The whole pixels from `begin` up to `end` that a span touches within 0..limit. Safe for any numbers.
struct PixelSpan {
    int begin;
    int end;

    PixelSpan(double from, double to, int limit) : begin(hold(from, limit)), end(hold(to + 0.9999, limit)) {}

private:
    static int hold(double value, int limit) {
        return value > 0 ? static_cast<int>(std::min<double>(value, limit)) : 0;
    }
};

// How much of the pixel at `index` lies between `from` and `to`.
inline double pixelOverlap(int index, double from, double to) {
    return std::min<double>(index + 1, to) - std::max<double>(index, from);
}

// The mean colour of an area, which counts as transparent where it leaves the picture.
Rgba averageColor(const Pixels& pixels, double left, double top, double right, double bottom);

}  // namespace apsis
