// Paints a node's silhouette in one flat colour, with an outline around it in another.
#pragma once

#include "base/color.h"
#include "scene/filter.h"

namespace apsis {

class FilterOutline final : public Filter {
public:
    // The colours' alpha bytes are ignored. A width below 1 draws no outline.
    explicit FilterOutline(Color overlay_color = 0x000080, Color outline_color = 0x808080,
                           int outline_width = 1)
        : overlay_color_(overlay_color), outline_color_(outline_color), outline_width_(outline_width) {}

    void addPasses(std::vector<FilterPass>& passes) const override;
    double padding() const override { return hasOutline() ? outline_width_ : 0; }

private:
    bool hasOutline() const { return outline_width_ >= 1; }

    Color overlay_color_;
    Color outline_color_;
    int outline_width_;
};

}  // namespace apsis
