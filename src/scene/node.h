// A node of the scene graph: a transform, a look and a list of children, which it owns. A plain Node
// draws nothing itself and serves as a group.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/signal.h"
#include "base/value.h"
#include "scene/blend_mode.h"
#include "scene/touch.h"

namespace apsis {

class Filter;
class Painter;
class Stage;

class Node : public Object {
public:
    Node();
    ~Node() override;

    // The pivot, a point of the node's own space, lies at (x, y) of its parent; the node scales and
    // turns about it. A value that is not finite counts as 0.
    double x() const { return x_; }
    double y() const { return y_; }
    Point position() const { return {x_, y_}; }
    double pivotX() const { return pivot_x_; }
    double pivotY() const { return pivot_y_; }
    double scaleX() const { return scale_x_; }
    double scaleY() const { return scale_y_; }
    double rotation() const { return rotation_; }
    void setX(double x) { place(x_, x); }
    void setY(double y) { place(y_, y); }
    void setPosition(double x, double y);
    void setPosition(Point point) { setPosition(point.x, point.y); }
    void moveBy(double dx, double dy) { setPosition(x_ + dx, y_ + dy); }
    void setPivotX(double x) { place(pivot_x_, x); }
    void setPivotY(double y) { place(pivot_y_, y); }
    void setPivot(double x, double y);
    void setScaleX(double scale) { place(scale_x_, scale); }
    void setScaleY(double scale) { place(scale_y_, scale); }
    void setScale(double scale) { setScale(scale, scale); }
    void setScale(double x, double y);
    void setRotation(double radians) { place(rotation_, radians); }

    // From this node's space to its parent's.
    const Matrix& transform() const;
    // From this node's space to that of `space`, which may be any node; nullptr is the stage's.
    Matrix transformTo(const Node* space) const;
    Point localToGlobal(Point point = {}) const { return transformTo(nullptr).apply(point); }
    Point globalToLocal(Point point) const { return transformTo(nullptr).inverted().apply(point); }

    // The box around the node and all its descendants, hidden and masked ones too. A node with nothing
    // in it counts as the point at its origin.
    Rect boundsIn(const Node* space) const { return boundsUnder(transformTo(space)); }
    Rect localBounds() const { return boundsUnder({}); }
    // In the parent's space, so scale and rotation count.
    Rect bounds() const { return boundsUnder(transform()); }
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }
    // These scale the node; one that is mirrored stays so.
    void setWidth(double width);
    void setHeight(double height);

    double alpha() const { return alpha_; }
    // Held within 0 and 1.
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Whether the node is on a stage and neither it nor an ancestor is hidden.
    bool isShown() const;
    BlendMode blendMode() const { return blend_mode_; }
    void setBlendMode(BlendMode mode);
    // A rectangle of the node's own space, outside which its subtree is neither drawn nor hit.
    const std::optional<Rect>& mask() const { return mask_; }
    void setMask(std::optional<Rect> mask);
    const Ref<Filter>& filter() const { return filter_; }
    void setFilter(Ref<Filter> filter);

    Node* parent() const { return parent_; }
    Stage* stage() const { return stage_; }
    // From the bottom up. Loop over a copy when the body may add or remove children.
    const std::vector<Ref<Node>>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    // nullptr and -1 when there is no such child.
    Node* childAt(int index) const;
    int childIndex(const Node* child) const;
    // Whether `node` is this node or a descendant.
    bool contains(const Node* node) const;

    // Takes the child from its old parent; one that is already here only changes its place. The index
    // is clamped. Nothing happens for no child, an ancestor, or when either node is disposed.
    virtual void addChild(const Ref<Node>& child) { addChildAt(child, numChildren()); }
    void addChildAt(const Ref<Node>& child, int index);
    void setChildIndex(Node* child, int index);
    // These do not dispose.
    void removeChild(Node* child);
    void removeChildren();
    void removeFromParent();

    // Makes the node and its subtree inert for good: listeners, filter and children are dropped and weak
    // references expire. The node stays in its parent, and calls on it stay harmless. An override drops
    // what its class holds and then calls this one; it may be called more than once.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }

    // An untouchable node hides its whole subtree from touches.
    bool touchable() const { return touchable_; }
    void setTouchable(bool touchable) { touchable_ = touchable; }
    // Shows the hand while the pointer is over the node or a descendant.
    bool useHandCursor() const { return use_hand_cursor_; }
    void setUseHandCursor(bool use) { use_hand_cursor_ = use; }
    // The topmost visible, touchable node of this subtree at a point of this node's space. Pictures and
    // quads are hit anywhere in their rectangle, however transparent; groups only through children.
    virtual Node* hitTest(Point point);

    // A parent hears these before its descendants. While `removed_from_stage` is emitted, the node still
    // has its parent and stage. Moving a node to another parent emits both.
    Signal<> added_to_stage;
    Signal<> removed_from_stage;
    // Touches of this node and, as they bubble up, of its descendants.
    Signal<TouchEvent&> touched;

    // For finding a node, in tests for one; not shown.
    std::string name;

    // How many nodes exist that are not disposed, for finding leaks.
    static int liveCount();

protected:
    // The rectangle that paint() covers, which is also where the node itself is hit.
    virtual std::optional<Rect> contentBounds() const { return std::nullopt; }
    // Draws the node's own content, beneath its children. It must not change the graph.
    virtual void paint(Painter&) {}

    // Call when paint() would now draw something else. A node that cannot be seen, being hidden or wholly
    // transparent or under such a node, asks for nothing.
    void requestRedraw() const;
    // Has validate() called once before the node is next measured, hit or drawn, so that many changes
    // cost one layout. It may rebuild the node's own children.
    void invalidate();
    virtual void validate() {}
    void ensureValid() const {
        if (needs_validation_) validateNow();
    }

private:
    friend class Painter;
    friend class Stage;

    void place(double& field, double value);
    // On a stage, and no ancestor is hidden or wholly transparent.
    bool isSeenThroughParents() const;
    void validateNow() const;
    Rect boundsUnder(const Matrix& matrix) const;
    void enterStage();
    void announceLeaving();
    void setStage(Stage* stage);

    mutable Matrix transform_;
    double x_ = 0;
    double y_ = 0;
    double pivot_x_ = 0;
    double pivot_y_ = 0;
    double scale_x_ = 1;
    double scale_y_ = 1;
    double rotation_ = 0;
    double alpha_ = 1;
    BlendMode blend_mode_ = BlendMode::Inherit;
    mutable bool transform_stale_ = false;
    mutable bool needs_validation_ = false;
    bool visible_ = true;
    bool touchable_ = true;
    bool use_hand_cursor_ = false;
    bool disposed_ = false;
    // Between its two stage signals. Listeners may move nodes about, and this keeps the signals paired.
    bool announced_ = false;
    Node* parent_ = nullptr;
    Stage* stage_ = nullptr;
    std::vector<Ref<Node>> children_;
    Ref<Filter> filter_;
    std::optional<Rect> mask_;
};

}  // namespace apsis
