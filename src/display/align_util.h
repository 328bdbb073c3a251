// The arithmetic of placing one rectangle on another.
#pragma once

#include "base/geometry.h"

namespace apsis {

// The free rectangle's (pxfrac, pyfrac) point goes on the static rectangle's (xfrac, yfrac) point; by default
// their centres meet.
struct AnchorPoints {
    double xfrac = 0.5;
    double yfrac = 0.5;
    double pxfrac = 0.5;
    double pyfrac = 0.5;
};

class zunAlignUtil {
public:
    // The point at the fractions of the rectangle, plus the offsets.
    static constexpr Point rectInsidePos(const Rect& rect, double fx, double fy, double dx = 0,
                                         double dy = 0) {
        return {rect.x + rect.width * fx + dx, rect.y + rect.height * fy + dy};
    }

    // The whole-pixel corner at which the free rectangle's (px, py) point lies on the static rectangle's
    // (sx, sy) point plus the offsets. Offsets and result are cut toward zero.
    static Point rectToRectPos(const Rect& free_rect, double px, double py, const Rect& static_rect,
                               double sx = 0.5, double sy = 0.5, double dx = 0, double dy = 0);

    // The factor, at most 1, that shrinks a size into a box. A side of 0 or less sets no limit.
    static double scale2FitSize(Point size, int box_width, int box_height);
};

}  // namespace apsis
