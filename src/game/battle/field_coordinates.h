// Between the battle server's units (y up from the ground, angles counter-clockwise) and the pixels of the
// field's layers (y down, angles clockwise). Part of `MainBattle`.
#pragma once

#include <string_view>

#include "assets/layout.h"
#include "core/number_util.h"

namespace apsis {

struct FieldPoint {
    double x = 0;
    double y = 0;
    double rad = 1;
    double ang = 0;

    Point xy() const { return {x, y}; }
};

// A block's outline in any one system of units. It remembers its corners, so it must not move.
struct BlockShape {
    BlockShape(const FieldPoint& place, std::string_view material);

    FieldPoint xyr;
    bool is_square;
    mutable zunNumberUtil::SquareCache cache;
};

class FieldCoordinates {
public:
    static const BattleLayout& btui_offsets() { return battleLayout(); }

    // The battle screen and the editor each set their own transform when they are built.
    static void initCoords(bool for_edt);

    // From the server's units to pixels, and back.
    [[nodiscard]] static Point pointS2L(Point point) {
        return {fcb_a1 + point.x * fcb_a2 * fcb_globalscale, fcb_a3 + point.y * fcb_a4 * fcb_globalscale};
    }
    [[nodiscard]] static Point pointL2S(Point point) {
        return {(point.x - fcb_a1) / (fcb_a2 * fcb_globalscale),
                (point.y - fcb_a3) / (fcb_a4 * fcb_globalscale)};
    }
    [[nodiscard]] static FieldPoint pointS2L(const FieldPoint& point);
    [[nodiscard]] static FieldPoint pointL2S(const FieldPoint& point);

    static bool mathCheckPointInShape(double px, double py, const BlockShape& shape);

    static inline double fcb_a1 = 0;  // The offset and the factor of x.
    static inline double fcb_a2 = 1;
    static inline double fcb_a3 = 0;  // The ground line in pixels, and the factor of y.
    static inline double fcb_a4 = -1;
    static inline double fcb_globalscale = 1;
    static inline double fcb_capscale = 1;  // The scale of capsules' pictures,
    static inline double fcb_ombscale = 1;  // and of field items'.
};

}  // namespace apsis
