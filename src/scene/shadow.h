// The description of a drop shadow or a glow behind the shapes of a bitmap.
#pragma once

#include <cstdint>

namespace apsis {

// A glow is a shadow at distance 0. Lengths are in logical pixels.
struct Shadow {
    double distance = 0;
    double angle = 45;  // Degrees, clockwise from the right.
    uint32_t color = 0;
    double alpha = 1;
    double blur_x = 4;  // Width of the box that smears the silhouette.
    double blur_y = 4;
    double strength = 1;  // Multiplies the smeared silhouette; a high value turns a glow into an outline.
};

}  // namespace apsis
