// Colours travel as 0xRRGGBB or, where a name says so, 0xAARRGGBB.
#pragma once

#include <cstdint>

namespace apsis {

using Color = std::uint32_t;

inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kBlack = 0x000000;

// A channel at full strength; an alpha of this is opaque.
inline constexpr int kChannelMax = 0xFF;

constexpr int alphaOf(Color argb) {
    return static_cast<int>(argb >> 24);
}
constexpr int redOf(Color color) {
    return static_cast<int>(color >> 16 & 0xFF);
}
constexpr int greenOf(Color color) {
    return static_cast<int>(color >> 8 & 0xFF);
}
constexpr int blueOf(Color color) {
    return static_cast<int>(color & 0xFF);
}

// A channel as a share from 0 to 1, as programs and mixers take it.
constexpr double channelShare(int channel) {
    return channel / static_cast<double>(kChannelMax);
}

constexpr Color makeColor(int red, int green, int blue, int alpha = 0) {
    return static_cast<Color>(alpha & 0xFF) << 24 | static_cast<Color>(red & 0xFF) << 16 |
           static_cast<Color>(green & 0xFF) << 8 | static_cast<Color>(blue & 0xFF);
}

}  // namespace apsis
