// How `PanelArt::renderShape` covers a circle or a square with tiles.
#include <algorithm>
#include <cmath>

#include "core/array_util.h"
#include "core/number_util.h"
#include "game/station/art/frame.h"
#include "game/station/panel_art.h"

namespace apsis {
namespace {

// Neighbours overlap by their pictures' soft edges.
constexpr double kPictureEdge = 2;

// A square grid over a shape's bounding box, which knows the cells that still need a tile.
class Tiling {
public:
    // A cell needs a tile as soon as one of its corners lies inside the shape, so tiles may reach
    // past the rim. A radius of 50 and a grid of 12 give 100 / 12 = 8.33, hence 9 cells a side.
    // The grid must be above zero, which renderShape checks.
    Tiling(std::string picture, int mode, Point centre, double radius, double grid)
        : picture_(std::move(picture)),
          origin_{centre.x - radius, centre.y - radius},
          grid_(grid),
          side_(toInt(std::ceil(2 * radius / grid))) {
        const auto is_inside = [&](int x, int y) {
            const Point at = pointAt(x, y);
            return PanelArt::isRPointInShape(at.x, at.y, mode, centre.x, centre.y, radius);
        };
        for (int y = 0; y < side_; ++y) {
            for (int x = 0; x < side_; ++x) {
                bare_.push_back(is_inside(x, y) || is_inside(x + 1, y) || is_inside(x, y + 1) ||
                                is_inside(x + 1, y + 1));
            }
        }
    }

    // Must run before fillTheRest, which leaves no bare cell. With 9 cells a side the span is 2 to
    // 6, and the limit side_ - span keeps the square on the grid.
    void scatterLargeTiles(UISprite& shape) {
        for (int tries = zunNumberUtil::randomInteger(1, 3); tries > 0; --tries) {
            const int span = std::max(zunNumberUtil::randomInteger(side_ * 3 / 10, side_ * 7 / 10), 1);
            const int x = zunNumberUtil::randomInteger(0, side_ - span);
            const int y = zunNumberUtil::randomInteger(0, side_ - span);
            tryTile(shape, x, y, span);
        }
    }

    void fillTheRest(UISprite& shape) {
        for (int y = 0; y < side_; ++y) {
            for (int x = 0; x < side_; ++x) tryTile(shape, x, y, 1);
        }
    }

private:
    Point pointAt(double x, double y) const { return {origin_.x + x * grid_, origin_.y + y * grid_}; }

    // All or nothing: a square with even one cell that is taken or outside the shape is given up
    // before anything changes, so tiles never share a cell.
    void tryTile(UISprite& shape, int left, int top, int span) {
        const auto row = [&](int y) { return bare_.begin() + y * side_ + left; };
        for (int y = top; y < top + span; ++y) {
            if (std::count(row(y), row(y) + span, true) < span) return;
        }
        for (int y = top; y < top + span; ++y) std::fill_n(row(y), span, false);

        const auto tile = addMark(shape, picture_, pointAt(left + span / 2.0, top + span / 2.0));
        // The soft edge is left out of the size, so that it hangs over the neighbours. For a span
        // of 3 and a grid of 10, a 32-pixel picture gets the scale 30 / (32 - 2) = 1 and juts out
        // by a pixel on each side.
        tile->setScale(span * grid_ / (tile->width() - kPictureEdge),
                       span * grid_ / (tile->height() - kPictureEdge));
    }

    const std::string picture_;
    const Point origin_;
    const double grid_;
    const int side_;
    std::vector<bool> bare_;
};

}  // namespace

Ref<UISprite> PanelArt::renderShape(const std::vector<std::string>& refpics, int render_mode, double target_x,
                                    double target_y, double target_rad, double,
                                    const TilingOptions& tilerender_cc) {
    auto shape = UISprite::create();
    // The test is negated so that a radius or grid that is not a number also ends here, with an
    // empty shape.
    if (refpics.empty() || !(target_rad > 0 && tilerender_cc.grid > 0)) return shape;
    Tiling tiling(zunArrayUtil::randomArrayItem(refpics), render_mode, {target_x, target_y}, target_rad,
                  tilerender_cc.grid);
    tiling.scatterLargeTiles(*shape);
    tiling.fillTheRest(*shape);
    return shape;
}

bool PanelArt::isRPointInShape(double x, double y, int render_mode, double target_x, double target_y,
                               double target_rad) {
    // An unknown mode holds no point, so renderShape then places no tile. A square's border counts
    // as inside.
    if (render_mode == kCircle)
        return zunNumberUtil::isPointInsideCircle(x, y, {target_x, target_y, target_rad});
    return render_mode == kSquare && std::max(std::abs(x - target_x), std::abs(y - target_y)) <= target_rad;
}

}  // namespace apsis
