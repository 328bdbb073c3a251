/*
 * Finds the pixels that quads cover, tells exact texel copies from scaled ones, merges meeting
 * rectangles, and recycles a frame's layers. `reset` starts a frame by emptying the screen and
 * handing the filtered layers back to the pool, so it must come before the frame's first
 * `addLayer`. Layers and their vectors stay allocated, and a later frame fills them again.
 */
#include "scene/render/frame.h"

#include <algorithm>
#include <cmath>

namespace apsis {
namespace {

void resetLayer(Layer& layer, int width, int height) {
    layer.width = width;
    layer.height = height;
    layer.quads.clear();
    layer.batches.clear();
    layer.covers.clear();
    layer.passes.clear();
    layer.needs_clearing = true;
}

}  // namespace

Rect pixelsOf(const QuadVertices& quad) {
    double left = quad[0].x, right = quad[0].x, top = quad[0].y, bottom = quad[0].y;
    for (const Vertex& corner : quad) {
        left = std::min<double>(left, corner.x);
        right = std::max<double>(right, corner.x);
        top = std::min<double>(top, corner.y);
        bottom = std::max<double>(bottom, corner.y);
    }
    return Rect::fromEdges(std::floor(left), std::floor(top), std::ceil(right), std::ceil(bottom));
}

bool copiesTexelsExactly(const QuadVertices& quad, int width, int height) {
    constexpr double kTolerance = 1.0 / 1024;
    const auto whole = [](double value) { return std::abs(value - std::round(value)) < kTolerance; };
    // How far a corner's texel lies from its pixel. An exact copy has the same whole offset at
    // both opposite corners: a 100-texel picture drawn from x = 10 to 110 gives -10 twice, but
    // drawn to 210 it gives -10 and -110.
    const auto offset = [&](const Vertex& corner) {
        return Point(corner.u * width - corner.x, corner.v * height - corner.y);
    };
    const Vertex& first = quad[0];
    const Vertex& third = quad[2];
    // A small one saves less than the draw call of its own that it may take.
    constexpr float kLeastPixels = 4096;
    if (std::abs((third.x - first.x) * (third.y - first.y)) < kLeastPixels) return false;
    for (const Vertex& corner : quad) {
        const bool left = corner.x == first.x;
        const bool top = corner.y == first.y;
        if (corner.color != kUntinted || (!left && corner.x != third.x) || (!top && corner.y != third.y) ||
            corner.u != (left ? first : third).u || corner.v != (top ? first : third).v || !whole(corner.x) ||
            !whole(corner.y))
            return false;
    }
    const Point shift = offset(first);
    const Point across = offset(third) - shift;
    return whole(shift.x) && whole(shift.y) && std::abs(across.x) < kTolerance &&
           std::abs(across.y) < kTolerance;
}

Rect uniteWithMeeting(Rect area, std::vector<Rect>& areas) {
    for (auto other = areas.begin(); other != areas.end();) {
        if (!other->intersects(area)) {
            ++other;
            continue;
        }
        area = area.united(*other);
        areas.erase(other);
        // The grown box may now meet one already passed, so the search starts over. With spans,
        // 0-2 against {5-7, 1-6} skips 5-7, grows to 0-6, then takes in 5-7 as well.
        other = areas.begin();
    }
    return area;
}

bool Layer::hides(int quad, const Rect& area) const {
    return std::any_of(covers.begin(), covers.end(), [&](const OpaqueArea& cover) {
        return cover.quad > quad && cover.pixels.contains(area);
    });
}

void Frame::reset(int width, int height) {
    resetLayer(screen_, width, height);
    // A pooled layer that the next frame doesn't take would otherwise hold on to its passes.
    for (Layer* layer : in_use_) layer->passes.clear();
    in_use_.clear();
    color_matrices_.clear();
}

int Frame::addLayer(int width, int height) {
    const std::size_t index = in_use_.size();
    // A deque that grows at its end leaves its elements in place, so the pointers in `in_use_`
    // stay valid.
    if (index == pool_.size()) pool_.emplace_back();
    resetLayer(pool_[index], width, height);
    in_use_.push_back(&pool_[index]);
    return static_cast<int>(index);
}

int Frame::addColorMatrix(const ColorMatrix& matrix) {
    // Neighbours with equal filters, such as a row of greyed icons, can then share a draw call.
    if (color_matrices_.empty() || color_matrices_.back() != matrix) color_matrices_.push_back(matrix);
    return static_cast<int>(color_matrices_.size()) - 1;
}

}  // namespace apsis
