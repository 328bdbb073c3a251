/*
 * Sets the transform between the server's units and pixels, converts whole places with it, and
 * tests points against the outlines of blocks. The transform is static, so a call of `initCoords`
 * changes it for every user at once and has to come before the conversions.
 */
#include "game/battle/field_coordinates.h"

#include <cmath>

#include "game/battle/constants_zq.h"

namespace apsis {

BlockShape::BlockShape(const FieldPoint& place, std::string_view material) : xyr(place) {
    // A material that the table lacks is treated as a circle.
    const BlockPhysics* physics = ConstantsZQ::BFE_BLOCK_PHYS.find(material);
    is_square = physics && physics->forma == BlockPhysics::kSquare;
}

void FieldCoordinates::initCoords(bool for_edt) {
    const BattleLayout& layout = btui_offsets();
    const BattleLayout::FieldTransform& base =
        for_edt ? layout.edt_field_coord_base : layout.def_field_coord_base;
    fcb_a1 = base.x_origin;
    fcb_a2 = base.x_factor;
    fcb_a3 = base.y_origin;
    fcb_a4 = base.y_factor;
    fcb_globalscale = base.global_scale;
    fcb_capscale = fcb_ombscale = base.capsule_scale;
}

// The radius follows the factor of x alone: with a factor of 2 and a global scale of 1.5, 10
// becomes 30. The angle is negated because y points the other way.
FieldPoint FieldCoordinates::pointS2L(const FieldPoint& point) {
    const Point centre = pointS2L(point.xy());
    return {centre.x, centre.y, point.rad * fcb_a2 * fcb_globalscale, -point.ang};
}

FieldPoint FieldCoordinates::pointL2S(const FieldPoint& point) {
    const Point centre = pointL2S(point.xy());
    return {centre.x, centre.y, point.rad / (fcb_a2 * fcb_globalscale), -point.ang};
}

bool FieldCoordinates::mathCheckPointInShape(double px, double py, const BlockShape& shape) {
    const auto& [x, y, radius, angle] = shape.xyr;
    // A cheap test first: with a radius of 20, a point more than 40 away along either axis is out.
    if (std::abs(px - x) > 2 * radius || std::abs(py - y) > 2 * radius) return false;
    if (shape.is_square)
        return zunNumberUtil::isPointInsideRotatedSquare(px, py, {x, y, radius, angle}, shape.cache);
    return zunNumberUtil::isPointInsideCircle(px, py, {x, y, radius});
}

}  // namespace apsis
