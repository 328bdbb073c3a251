/*
 * Boxes a transformed rectangle and inverts a transform.
 */
#include "base/geometry.h"

namespace apsis {

Rect Matrix::apply(const Rect& rect) const {
    const Point origin = apply(rect.topLeft());
    const Point across(a * rect.width, b * rect.width);
    const Point down(c * rect.height, d * rect.height);
    // Negative parts of the mapped edges pull the corner back: scaling(-1, 1) turns x 0, width 10
    // into x -10, width 10.
    return {origin.x + std::min(across.x, 0.0) + std::min(down.x, 0.0),
            origin.y + std::min(across.y, 0.0) + std::min(down.y, 0.0), std::abs(across.x) + std::abs(down.x),
            std::abs(across.y) + std::abs(down.y)};
}

Matrix Matrix::inverted() const {
    const double det = determinant();
    if (det == 0) return scaling(0, 0);
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

}  // namespace apsis
