// A linear change of red, green and blue that leaves alpha alone.
#pragma once

#include <array>

#include "base/color.h"

namespace apsis {

struct ColorMatrix {
    // A row for each new channel: factors of red, green and blue, then an offset, all on a scale of 0 to 1.
    std::array<std::array<float, 4>, 3> rows{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

    // Amounts run from -1 to 1, and 0 changes nothing.
    static ColorMatrix brightness(double amount);  // -1 is black, 1 white
    static ColorMatrix contrast(double amount);    // -1 is flat grey
    static ColorMatrix saturation(double amount);  // -1 is colourless
    static ColorMatrix hue(double amount);         // 1 is half a turn
    // Towards the picture's luminance in that colour; 1 is all the way.
    static ColorMatrix tint(Color color, double amount = 1);

    // This change followed by `next`.
    ColorMatrix then(const ColorMatrix& next) const;
    bool operator==(const ColorMatrix&) const = default;
};

}  // namespace apsis
