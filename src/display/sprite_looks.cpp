// A sprite's filter, blending and masks.

#include <algorithm>

#include "display/sprite.h"

namespace apsis {

namespace {

// From this fraction on nothing is worth clipping.
constexpr double kWhole = 0.999;

// Direct children lose their filter whatever they are, but the walk goes deeper only through
// UISprites, so a filter below a plain node stays.
void clearFiltersBelow(const Node& node) {
    for (const Ref<Node>& child : node.children()) {
        child->setFilter(nullptr);
        if (child.as<UISprite>()) clearFiltersBelow(*child);
    }
}

}  // namespace

// Refuses, changing nothing, when an ancestor already has a filter. A null filter skips that
// check, and so clears this sprite's filter and those the walk below reaches.
bool UISprite::attachFilter(const Ref<Filter>& filter) {
    for (const Node* ancestor = parent(); filter && ancestor; ancestor = ancestor->parent()) {
        if (ancestor->filter()) return false;
    }
    setFilter(filter);
    clearFiltersBelow(*this);
    return true;
}

void UISprite::addBlend(std::string_view mode) {
    setBlendMode(blendModeNamed(mode));
}

void UISprite::scaleFiltering(bool smoothing) {
    if (inner_image) inner_image->setSmoothing(smoothing);
}

void UISprite::addClipRect(const std::optional<Rect>& rect) {
    setMask(rect);
}

void UISprite::freezeIfUnfrozen() {
    if (frozen_ww_ < 0 || frozen_hh_ < 0) freezeDimensions();
}

void UISprite::addHmask(double fraction, bool l2r, bool useFullBnds) {
    freezeIfUnfrozen();
    hmask_v_ = std::clamp(fraction, 0.0, 1.0);
    if (hmask_v_ >= kWhole) return addClipRect(std::nullopt);

    const Rect whole = useFullBnds ? localBounds() : Rect(0, 0, ww(), hh());
    // With ww() 200 and a fraction of 0.25, 50 units show: from x 0 with l2r, from 150 without.
    // useFullBnds moves the origin to the real bounds, but the size shown still comes from ww()
    // and hh().
    const double shown = ww() * hmask_v_;
    addClipRect(Rect(l2r ? whole.left() : whole.right() - shown, whole.top(), shown, hh()));
}

void UISprite::addVmask(double fraction, bool t2b) {
    freezeIfUnfrozen();
    vmask_v_ = std::clamp(fraction, 0.0, 1.0);
    if (vmask_v_ >= kWhole) return addClipRect(std::nullopt);

    const double shown = hh() * vmask_v_;
    addClipRect(Rect(0, t2b ? 0 : hh() - shown, ww(), shown));
}

void UISprite::addAMaskFrame(int frame_x, int frame_y, int max_frames_x, int max_frames_y,
                             bool pivot2center) {
    const Rect grid = localBounds();
    // A 400 by 200 sheet of 4 by 2 frames gives frames of 100 by 100, and frame (2, 1) starts 200
    // right and 100 down from the grid's corner. Frame counts below 1 become 1, which avoids
    // dividing by zero.
    const Point size = {grid.width / std::max(max_frames_x, 1), grid.height / std::max(max_frames_y, 1)};
    const Rect frame = {grid.x + frame_x * size.x, grid.y + frame_y * size.y, size.x, size.y};
    addClipRect(frame);
    if (pivot2center) setPivot(frame.center().x, frame.center().y);
}

}  // namespace apsis
