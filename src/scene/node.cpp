// A node's transform, measures and look.
#include "scene/node.h"

#include <cmath>

#include "scene/filter.h"
#include "scene/redraw.h"

namespace apsis {
namespace {

// Each node leaves this count once, in dispose() or else in the destructor.
int live_nodes = 0;

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0;
}

}  // namespace

Node::Node() {
    ++live_nodes;
}

Node::~Node() {
    if (!disposed_) --live_nodes;
    // Others may still hold a child, so its plain pointers to this node and the stage must not
    // outlive them. No signal is emitted here.
    for (const Ref<Node>& child : children_) {
        child->parent_ = nullptr;
        if (child->stage_) child->setStage(nullptr);
    }
}

void Node::dispose() {
    // Set before anything else, so a nested or repeated call returns at once.
    if (std::exchange(disposed_, true)) return;
    --live_nodes;
    const Ref<Node> held = this;
    // Disposing a child may rearrange this list, hence the copy. A child that has meanwhile moved
    // to another parent is spared.
    for (const Ref<Node>& child : std::vector(children_)) {
        if (child->parent_ == this) child->dispose();
    }
    removeChildren();
    added_to_stage.clear();
    removed_from_stage.clear();
    touched.clear();
    setFilter(nullptr);
    needs_validation_ = false;
    requestRedraw();
    expireWeakRefs();
}

int Node::liveCount() {
    return live_nodes;
}

// The setters of position, pivot, scale and rotation all come through here, which is what lets
// transform() trust its cached matrix.
void Node::place(double& field, double value) {
    value = finiteOrZero(value);
    if (field == value) return;
    field = value;
    transform_stale_ = true;
    requestRedraw();
}

void Node::setPosition(double x, double y) {
    place(x_, x);
    place(y_, y);
}

void Node::setPivot(double x, double y) {
    place(pivot_x_, x);
    place(pivot_y_, y);
}

void Node::setScale(double x, double y) {
    place(scale_x_, x);
    place(scale_y_, y);
}

const Matrix& Node::transform() const {
    if (std::exchange(transform_stale_, false)) {
        transform_ = Matrix::scaling(scale_x_, scale_y_);
        if (rotation_ != 0) transform_ = transform_.then(Matrix::rotation(rotation_));
        // The translation is chosen so that the pivot lands on the position. With pivot 10, scale
        // 2 and x 50, the pivot scales to 20, tx becomes 30, and 10 maps to 50.
        const Point pivot = transform_.apply(Point(pivot_x_, pivot_y_));
        transform_.tx = x_ - pivot.x;
        transform_.ty = y_ - pivot.y;
    }
    return transform_;
}

Matrix Node::transformTo(const Node* space) const {
    // Meeting at the nearest common ancestor keeps the result exact, and sound under a collapsed one.
    Matrix upward;
    // Climbs until an ancestor contains `space`, then goes down by the inverse. From a node at x
    // 30 to its sibling at x 10 the shift is 30 - 10 = 20. For nullptr the climb passes the root
    // and includes its transform.
    const Node* common = this;
    for (; common && !common->contains(space); common = common->parent_)
        upward = upward.then(common->transform());
    return common == space ? upward : upward.then(space->transformTo(common).inverted());
}

Rect Node::boundsUnder(const Matrix& matrix) const {
    // Comes before the children are read, since validate() may rebuild them.
    ensureValid();
    std::optional<Rect> box = contentBounds();
    if (box) box = matrix.apply(*box);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Each child gets the whole matrix instead of having its finished box transformed, because
        // boxing a turned box again would make it too large.
        const Rect child_box = children_[i]->boundsUnder(children_[i]->transform().then(matrix));
        box = box ? box->united(child_box) : child_box;
    }
    return box.value_or(Rect(matrix.tx, matrix.ty, 0, 0));
}

void Node::setWidth(double width) {
    const double direction = scale_x_ < 0 ? -1 : 1;
    // Measures as if the horizontal scale were 1. Unturned content 50 wide that is set to 100 gets
    // scale 2, or -2 if mirrored. Nothing of width 0 can be scaled to a width, so it stays as it
    // is.
    const double natural = boundsUnder(Matrix::scaling(1, scale_y_).then(Matrix::rotation(rotation_))).width;
    if (natural > 0) setScaleX(direction * width / natural);
}

void Node::setHeight(double height) {
    const double direction = scale_y_ < 0 ? -1 : 1;
    const double natural = boundsUnder(Matrix::scaling(scale_x_, 1).then(Matrix::rotation(rotation_))).height;
    if (natural > 0) setScaleY(direction * height / natural);
}

void Node::setAlpha(double alpha) {
    alpha = std::isnan(alpha) ? 0 : std::clamp(alpha, 0.0, 1.0);
    // The old value is needed because requestRedraw() looks at the new one and would ignore a fade
    // from 0.5 to 0.
    const double before = std::exchange(alpha_, alpha);
    // What stays wholly transparent changes nothing on screen.
    if (before != alpha && (before > 0 || alpha > 0) && visible_ && isSeenThroughParents())
        detail::redraw_requested = true;
}

void Node::setVisible(bool visible) {
    // Not requestRedraw(), which would do nothing for a node that has just been hidden.
    if (std::exchange(visible_, visible) != visible && stage_) detail::redraw_requested = true;
}

bool Node::isShown() const {
    for (const Node* node = this; node; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return stage_ != nullptr;
}

void Node::setBlendMode(BlendMode mode) {
    if (std::exchange(blend_mode_, mode) != mode) requestRedraw();
}

void Node::setMask(std::optional<Rect> mask) {
    if (std::exchange(mask_, mask) != mask) requestRedraw();
}

void Node::setFilter(Ref<Filter> filter) {
    if (disposed_) filter.reset();
    if (std::exchange(filter_, filter) != filter) requestRedraw();
}

Node* Node::hitTest(Point point) {
    if (!visible_ || !touchable_ || disposed_ || (mask_ && !mask_->contains(point))) return nullptr;
    ensureValid();
    // Later children are drawn on top, so they are asked first, and the node's own content last.
    for (int i = numChildren() - 1; i >= 0; --i) {
        Node* child = childAt(i);
        // A child scaled to nothing has no inverse to bring the point into its space.
        if (!child || !child->touchable_ || child->transform().determinant() == 0) continue;
        if (Node* hit = child->hitTest(child->transform().inverted().apply(point))) return hit;
    }
    const std::optional<Rect> content = contentBounds();
    return content && content->contains(point) ? this : nullptr;
}

void Node::requestRedraw() const {
    // Once a redraw is pending, the climb through the parents is skipped.
    if (!detail::redraw_requested && visible_ && alpha_ > 0 && isSeenThroughParents())
        detail::redraw_requested = true;
}

bool Node::isSeenThroughParents() const {
    for (const Node* node = parent_; node; node = node->parent_) {
        if (!node->visible_ || node->alpha_ == 0) return false;
    }
    return stage_ != nullptr;
}

void Node::invalidate() {
    needs_validation_ = !disposed_;
    requestRedraw();
}

void Node::validateNow() const {
    // Cleared first, so measuring this node inside validate() does not start it again, while an
    // invalidate() made there still counts.
    needs_validation_ = false;
    // Laying out is only a late part of the change that asked for it, not a change by the reader.
    const_cast<Node*>(this)->validate();
}

}  // namespace apsis
