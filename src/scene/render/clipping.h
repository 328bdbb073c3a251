// Masks are applied by cutting quads on the CPU. That needs no stencil buffer and never ends a batch.
#pragma once

#include <span>

#include "scene/render/frame.h"

namespace apsis {

// The side of a line on which `normal` · point + `offset` is not negative.
struct HalfPlane {
    Point normal;
    double offset = 0;
};

// The four sides of `rect` under `transform`, facing inward.
std::array<HalfPlane, 4> sidesOf(const Rect& rect, const Matrix& transform);

// The eight sides, facing inward, of an octagon around the circle under `transform`: each touches the
// ellipse that the circle becomes.
std::array<HalfPlane, 8> sidesAround(Point centre, double radius, const Matrix& transform);

// Adds what lies of the quad inside `box` and all of `planes`.
void addClipped(Layer& layer, const Material& material, const QuadVertices& quad, const Rect& box,
                std::span<const HalfPlane> planes);

}  // namespace apsis
