/*
 * Works out whole-pixel corners and shrink factors from plain rectangles and sizes, keeping no
 * state.
 */
#include "display/align_util.h"

#include <algorithm>

#include "base/number.h"

namespace apsis {

Point zunAlignUtil::rectToRectPos(const Rect& free_rect, double px, double py, const Rect& static_rect,
                                  double sx, double sy, double dx, double dy) {
    const Point anchor = rectInsidePos(static_rect, sx, sy, toInt(dx), toInt(dy));
    // A free width of 100 centred on a static x of 10 and width of 50 gives 35 - 50 = -15.
    return Point(toInt(anchor.x - free_rect.width * px), toInt(anchor.y - free_rect.height * py));
}

double zunAlignUtil::scale2FitSize(Point size, int box_width, int box_height) {
    const auto shrink = [](double length, int limit) {
        return limit > 0 && length > limit ? limit / length : 1;
    };
    // The tighter side decides: 200 by 50 in a box of 100 by 100 gives 0.5 and 1, so 0.5.
    return std::min(shrink(size.x, box_width), shrink(size.y, box_height));
}

}  // namespace apsis
