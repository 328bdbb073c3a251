// Packs numbers and colours into the parameters of a filter's program.
#pragma once

#include <array>

#include "base/color.h"

namespace apsis {

inline std::array<float, 4> filterParameter(double x, double y = 0, double z = 0, double w = 0) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)};
}

inline std::array<float, 4> colorParameter(Color color, double w = 0) {
    return filterParameter(channelShare(redOf(color)), channelShare(greenOf(color)),
                           channelShare(blueOf(color)), w);
}

}  // namespace apsis
