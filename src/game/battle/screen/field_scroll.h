// Moves the layers of a battlefield within its bounds, the far ones more slowly.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "core/functor.h"

namespace apsis {

class MainBattle;
class UISprite;

class FieldScroll {
public:
    explicit FieldScroll(MainBattle& screen) : screen_(screen) {}

    // Two marks or more bound the field alone; with fewer, its blocks and players widen it. Only a mark above
    // the ground line lets it scroll vertically.
    void initScrollPos(const std::vector<Point>& scroll_stops);
    void shiftScrollPos(double xshift, double yshift, bool animated = false);
    // Brings the own capsule into view.
    void moveScroll2Me(bool animated = false);

private:
    bool hasVerticalRoom() const { return scroll_miny_ != scroll_maxy_; }
    bool isMarkedOut() const { return scroll_blockmarks_ >= 2; }
    void widen(double left, double right);
    void shiftAtOnce(Point shift);
    bool glideOneStep();
    void fixScrollPos(UISprite& viewp) const;

    MainBattle& screen_;
    int scroll_minx_ = 0;
    int scroll_maxx_ = 0;
    int scroll_miny_ = 0;
    int scroll_maxy_ = 0;
    int scroll_blockmarks_ = 0;
    TimerId glide_timer_ = 0;
    Point glide_left_;
};

}  // namespace apsis
