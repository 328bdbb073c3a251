// A picture in memory as decoders, bitmaps and the GPU exchange it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"

namespace apsis {

// Rows from the top, four bytes a pixel in the order red, green, blue, alpha; premultiplied.
struct Pixels {
    static constexpr int kChannels = 4;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Pixels() = default;
    // Fully transparent; a negative size counts as 0.
    Pixels(int columns, int rows);

    bool empty() const { return rgba.empty(); }
    std::uint8_t* at(int x, int y) { return rgba.data() + offset(x, y); }
    const std::uint8_t* at(int x, int y) const { return rgba.data() + offset(x, y); }
    // The stored (premultiplied) pixel as 0xAARRGGBB; 0 outside the picture.
    Color argbAt(int x, int y) const;
    bool isOpaque() const;

    // For the edges, where files hold straight alpha.
    void premultiply();
    void unpremultiply();

private:
    std::size_t offset(int x, int y) const { return (static_cast<std::size_t>(y) * width + x) * kChannels; }
};

}  // namespace apsis
