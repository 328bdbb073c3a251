/*
 * Changes nodes in place: their touchability, their order among siblings, their position and
 * scale, and their parent. No state is kept between calls; what a function needs it reads from the
 * node, its ancestors or the scene. Sizes and bounds are measured at the moment of the call, so
 * the node should already be in its tree and have its content.
 */
#include "display/stage_gpu_util.h"

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "scene/scene.h"

namespace apsis {

namespace {

constexpr double kNegligibleMove = 0.001;

// How far a span has to move to lie inside another; one that is too long is centred by its overhangs.
int shiftInto(double from, double to, double view_from, double view_to) {
    // In a view from 0 to 100, a span from 90 to 120 gets -20 and one from -10 to 50 gets 10.
    int shift = 0;
    if (from < view_from) shift = toInt(view_from - from);
    if (to > view_to) shift = toInt(shift - (to - view_to));
    return shift;
}

// An axis that is not asked for counts as 1, and scaleToFit takes the smaller factor. With one bit
// set a node can therefore shrink but not grow; with both, 50 by 50 grows by 2 into 200 by 100.
double fitFactor(double length, int box, bool fits_this_axis) {
    return fits_this_axis && box > 0 && length > 0 ? box / length : 1;
}

}  // namespace

void zunStageGpuUtil::makeTouchable(const Ref<Node>& node, bool withParents, bool withChildren) {
    if (!node) return;
    node->setTouchable(true);
    // Climbs to the root, one parent per call. The walk down passes false for withParents, or
    // parent and child would call each other without end.
    if (withParents) makeTouchable(node->parent());
    if (!withChildren) return;
    for (const Ref<Node>& child : node->children()) makeTouchable(child, false, true);
}

std::vector<Ref<Node>> zunStageGpuUtil::parentsChain(const Ref<Node>& node) {
    std::vector<Ref<Node>> chain;
    for (Node* link = node ? node->parent() : nullptr; link; link = link->parent()) chain.emplace_back(link);
    return chain;
}

void zunStageGpuUtil::putOnBottom(const Ref<Node>& node) {
    if (node && node->parent()) node->parent()->setChildIndex(node.get(), 0);
}

void zunStageGpuUtil::putOnTop(const Ref<Node>& node) {
    // The node is already among the children, so the last index is their number less one.
    if (node && node->parent()) node->parent()->setChildIndex(node.get(), node->parent()->numChildren() - 1);
}

void zunStageGpuUtil::moveAllChildrens(const Ref<Node>& container, double dx, double dy) {
    if (!container || std::abs(dx) + std::abs(dy) <= kNegligibleMove) return;
    for (const Ref<Node>& child : container->children()) child->moveBy(dx, dy);
}

void zunStageGpuUtil::removeAllChildren(const Ref<Node>& container) {
    if (container) container->removeChildren();
}

bool zunStageGpuUtil::moveIntoView(const Ref<Node>& container, const std::optional<Rect>& view) {
    if (!container) return false;
    const Rect box = container->boundsIn(nullptr);
    const Rect area = view ? *view : scene().stage().area();
    const int dx = shiftInto(box.left(), box.right(), area.left(), area.right());
    const int dy = shiftInto(box.top(), box.bottom(), area.top(), area.bottom());
    container->moveBy(dx, dy);
    // The shifts are whole numbers, so an overhang that toInt turns into 0 moves nothing and gives
    // false.
    return dx != 0 || dy != 0;
}

void zunStageGpuUtil::scaleToFit(const Ref<Node>& node, int box_width, int box_height, int fit_flags) {
    if (!node) return;
    // Fitting 400 by 100 into 200 by 100 on both axes takes the smaller of 0.5 and 1. The node
    // becomes 200 by 50, and centring, which must measure it after scaling, puts y at 25.
    node->setScale(std::min(fitFactor(node->width(), box_width, fit_flags & FITSIZE_BY_W),
                            fitFactor(node->height(), box_height, fit_flags & FITSIZE_BY_H)));
    if (!(fit_flags & FITSIZE_CENTERIN)) return;
    if (box_width > 0) node->setX((box_width - node->width()) / 2);
    if (box_height > 0) node->setY((box_height - node->height()) / 2);
}

bool zunStageGpuUtil::reparentTo(const Ref<Node>& node, const Ref<Node>& new_parent, double dx, double dy) {
    if (!node || !new_parent) return false;
    const Node* old_parent = node->parent();
    // A node directly on the stage is refused as well as one without a parent.
    if (!old_parent || new_parent == old_parent || old_parent == node->stage()) return false;

    // Measured while the node still hangs under its old parent. If its left edge is at 10 there
    // and at 110 in the new parent's space, it moves by 100. A pure shift is enough only while the
    // two spaces have the same scale and rotation.
    const Point shift = node->boundsIn(new_parent.get()).topLeft() - node->bounds().topLeft();
    node->moveBy(shift.x + dx, shift.y + dy);
    new_parent->addChild(node);
    return true;
}

Point zunStageGpuUtil::convertStage2dPointToGpuPoint(Point point) {
    const Point on_stage = scene().windowToStage(point);
    return Point(toInt(on_stage.x), toInt(on_stage.y));
}

}  // namespace apsis
