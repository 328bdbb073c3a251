/*
 * Cuts a quad down to what lies inside a box and a set of half-planes, and adds the rest to a
 * layer as quads again. addClipped passes the corners as one polygon through cut after cut, first
 * the box's sides, then the given planes. sidesOf and sidesAround make such planes from a
 * transformed rectangle or circle.
 */
#include "scene/render/clipping.h"

#include <numbers>

namespace apsis {
namespace {

// Each cut adds at most one corner, so this allows for an octagon and six turned masks inside each other.
constexpr int kMaxCorners = 40;

struct Polygon {
    std::array<Vertex, kMaxCorners> corners;
    int count = 0;

    void add(const Vertex& corner) {
        if (count < kMaxCorners) corners[count++] = corner;
    }
};

// A true distance only for a normal of length 1; cut needs just its sign and the ratio of two
// depths, so scaled normals work too.
double depthIn(const HalfPlane& plane, const Vertex& vertex) {
    return plane.normal.x * vertex.x + plane.normal.y * vertex.y + plane.offset;
}

Vertex between(const Vertex& from, const Vertex& to, double fraction) {
    const auto along = [fraction](float a, float b) {
        return static_cast<float>(a + (double{b} - a) * fraction);
    };
    return {along(from.x, to.x), along(from.y, to.y), along(from.u, to.u), along(from.v, to.v), from.color};
}

void cut(Polygon& polygon, const HalfPlane& plane) {
    Polygon kept;
    for (int i = 0; i < polygon.count; ++i) {
        const Vertex& from = polygon.corners[i];
        const Vertex& to = polygon.corners[(i + 1) % polygon.count];
        const double from_depth = depthIn(plane, from);
        const double to_depth = depthIn(plane, to);
        if (from_depth >= 0) kept.add(from);
        // Depths 3 and -1 put the new corner at 3 / (3 + 1) = 0.75 of the edge. A corner on the
        // line has depth 0 and is kept above, so it is not added twice.
        if (from_depth * to_depth < 0) kept.add(between(from, to, from_depth / (from_depth - to_depth)));
    }
    std::copy_n(kept.corners.begin(), kept.count, polygon.corners.begin());
    polygon.count = kept.count;
}

}  // namespace

std::array<HalfPlane, 4> sidesOf(const Rect& rect, const Matrix& transform) {
    // Each row of the inverse gives a point's x or y in the rectangle's own space, where its edges
    // are plain limits.
    const Matrix back = transform.inverted();
    const Point across(back.a, back.c);
    const Point down(back.b, back.d);
    return {{{across, back.tx - rect.left()},
             {-across, rect.right() - back.tx},
             {down, back.ty - rect.top()},
             {-down, rect.bottom() - back.ty}}};
}

std::array<HalfPlane, 8> sidesAround(Point centre, double radius, const Matrix& transform) {
    const Point middle = transform.apply(centre);
    std::array<HalfPlane, 8> sides;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const Point out = Point::polar(1, std::numbers::pi / 4 * static_cast<double>(i));
        // How far the ellipse reaches along `out`: the circle's radius along the transform's transpose of it.
        const Point back(transform.a * out.x + transform.b * out.y,
                         transform.c * out.x + transform.d * out.y);
        // A circle of radius 2 stretched threefold along x reaches 6 along (1, 0).
        sides[i] = {-out, out.x * middle.x + out.y * middle.y + radius * back.length()};
    }
    return sides;
}

void addClipped(Layer& layer, const Material& material, const QuadVertices& quad, const Rect& box,
                std::span<const HalfPlane> planes) {
    Polygon polygon;
    for (const Vertex& corner : quad) polygon.add(corner);
    for (const HalfPlane& side : sidesOf(box, {})) cut(polygon, side);
    for (const HalfPlane& plane : planes) cut(polygon, plane);

    // A fan of quads; the last one repeats a corner where only a triangle is left.
    const auto& corners = polygon.corners;
    // Five corners give 0 1 2 3 and 0 3 4 4; fewer than three give nothing.
    for (int i = 1; i + 1 < polygon.count; i += 2) {
        layer.addQuad(material) = {corners[0], corners[i], corners[i + 1],
                                   corners[std::min(i + 2, polygon.count - 1)]};
    }
}

}  // namespace apsis
