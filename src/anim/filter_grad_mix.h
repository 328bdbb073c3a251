// Dissolves a node through a grey-level picture, the map: a moving threshold, the needle, decides which
// pixels show, with a hard or a soft front and optionally a coloured band along it.
#pragma once

#include <array>

#include "base/color.h"
#include "base/geometry.h"
#include "scene/filter.h"

namespace apsis {

class FilterGradMix final : public Filter {
public:
    explicit FilterGradMix(Ref<Texture> map, double needle = 0, Point map_point = {});

    // The map's offset.
    Point mapPoint() const { return map_point_; }
    void setMapPoint(Point point = {});
    // A negative component mirrors the map.
    Point mapUVScale() const { return map_uv_scale_; }
    void setMapUVScale(Point scale = {1, 1});

    // Hard front: pixels whose map value is below the needle show, with an alpha of that value times the
    // factor plus the addend. A negative factor selects the soft front, which the addend moves from 0 to 1.
    void setMapMixPower(double needle, double trail_alpha_mul, double trail_alpha_addon);
    // The band covers map values up to twice the width below the needle. A colour without red draws none.
    void setMapEdgeTinting(double edge_alpha_width, Color color, double edge_alpha_addon);

    void addPasses(std::vector<FilterPass>& passes) const override;

    // True: the map keeps its own size and the offset is in its pixels. False: it is stretched over the node
    // and the offset is in fractions of it.
    bool mapAspectInherited = true;

private:
    Ref<Texture> map_texture_;
    Point map_point_;
    Point map_uv_scale_ = {1, 1};
    double alpha_addend_ = 0;
    double alpha_factor_ = 0;
    double needle_ = 0;
    Color edge_color_ = kBlack;
    double edge_width_ = 0;
    double edge_alpha_ = 0;
};

}  // namespace apsis
