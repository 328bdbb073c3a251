/*
 * Shrinks a picture by averaging blocks of its pixels. The longer side becomes `side` and the
 * other follows in proportion; both axes then map result pixels to source pixels by the same
 * integer division. A block ends where the next one starts, so the blocks tile the source with no
 * gap or overlap.
 */
#include "server/web/thumbnail.h"

#include <algorithm>
#include <array>

namespace apsis::server {
namespace {

// The first of the source's pixels that a pixel of the shrunk picture covers, along one side.
int firstCovered(int index, int source_length, int length) {
    // The product is taken in 64 bits because index times length can pass the range of an int.
    // Shrinking 10 pixels to 4 gives blocks that start at 0, 2, 5 and 7, and index 4 gives 10, the
    // end of the last.
    return static_cast<int>(static_cast<std::int64_t>(index) * source_length / length);
}

}  // namespace

Pixels shrunkToFit(const Pixels& picture, int side) {
    if (picture.width <= side && picture.height <= side) return picture;
    const int longer = std::max(picture.width, picture.height);
    const auto shrunk = [&](int length) {
        // A thin side must not vanish: 1000 by 3 fitted to 100 would give 3 * 100 / 1000 = 0,
        // which becomes 1.
        return std::max(1, static_cast<int>(static_cast<std::int64_t>(length) * side / longer));
    };
    Pixels result(shrunk(picture.width), shrunk(picture.height));
    for (int y = 0; y < result.height; ++y) {
        const int top = firstCovered(y, picture.height, result.height);
        const int bottom = std::max(top + 1, firstCovered(y + 1, picture.height, result.height));
        for (int x = 0; x < result.width; ++x) {
            const int left = firstCovered(x, picture.width, result.width);
            const int right = std::max(left + 1, firstCovered(x + 1, picture.width, result.width));
            std::array<std::uint32_t, Pixels::kChannels> sums{};
            for (int row = top; row < bottom; ++row) {
                for (int column = left; column < right; ++column) {
                    const std::uint8_t* pixel = picture.at(column, row);
                    for (int channel = 0; channel < Pixels::kChannels; ++channel)
                        sums[channel] += pixel[channel];
                }
            }
            const auto count = static_cast<std::uint32_t>((bottom - top) * (right - left));
            std::uint8_t* pixel = result.at(x, y);
            // Adding half the count rounds to the nearest value instead of down: a sum of 7 over 4
            // pixels gives 9 / 4 = 2, not 1.
            for (int channel = 0; channel < Pixels::kChannels; ++channel)
                pixel[channel] = static_cast<std::uint8_t>((sums[channel] + count / 2) / count);
        }
    }
    return result;
}

}  // namespace apsis::server
