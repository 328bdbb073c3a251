// Parents and children. Stage listeners may rearrange or dispose anything, so every step here holds the
// nodes it works on and checks again, after each signal, that they are still where they were.
#include <algorithm>

#include "scene/node.h"
#include "scene/stage.h"

namespace apsis {

Node* Node::childAt(int index) const {
    return index >= 0 && index < numChildren() ? children_[index].get() : nullptr;
}

int Node::childIndex(const Node* child) const {
    const auto found = std::find(children_.begin(), children_.end(), child);
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

// Climbs from `node` instead of searching the subtree, so the cost is the depth. False for
// nullptr.
bool Node::contains(const Node* node) const {
    while (node && node != this) node = node->parent_;
    return node != nullptr;
}

void Node::addChildAt(const Ref<Node>& child, int index) {
    const Ref<Node> held = this;
    // The reference passed in may be an entry of the old parent's list, which removal erases, so a
    // copy is held.
    const Ref<Node> added = child;
    const auto may_adopt = [&] { return added && !disposed_ && !added->disposed_ && !added->contains(this); };
    if (!may_adopt()) return;
    if (added->parent_ == this) return setChildIndex(added.get(), index);

    added->removeFromParent();
    // Listeners to the removal may have disposed either node, put this one inside the child or
    // given the child another parent. Such a change stands, and the adding is given up.
    if (added->parent_ || !may_adopt()) return;
    children_.insert(children_.begin() + std::clamp(index, 0, numChildren()), added);
    added->parent_ = this;
    if (!stage_) return;
    // The whole subtree knows its stage before the first listener runs.
    added->setStage(stage_);
    requestRedraw();
    added->enterStage();
}

void Node::setChildIndex(Node* child, int index) {
    const int old_index = childIndex(child);
    if (old_index < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (index == old_index) return;
    const auto from = children_.begin() + old_index;
    const auto to = children_.begin() + index;
    if (from < to) {
        // Shifts the children in between by one place: in a b c d, moving 0 to 2 gives b c a d,
        // and moving 3 to 1 gives a d b c.
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
    requestRedraw();
}

void Node::removeChild(Node* child) {
    if (!child || child->parent_ != this) return;
    const Ref<Node> held = this;
    const Ref<Node> removed = child;
    if (child->stage_) child->announceLeaving();
    // A listener has already taken the child away, so there is nothing left to unlink.
    if (child->parent_ != this) return;

    // The index is looked up only now, as listeners may have shifted the list.
    children_.erase(children_.begin() + childIndex(child));
    child->parent_ = nullptr;
    if (child->stage_) child->setStage(nullptr);
    requestRedraw();
}

void Node::removeChildren() {
    const Ref<Node> held = this;
    for (const Ref<Node>& child : std::vector(children_)) removeChild(child.get());
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void Node::enterStage() {
    // A listener of the parent may have taken this node off the stage or already had it announced.
    if (!stage_ || std::exchange(announced_, true)) return;
    added_to_stage.emit();
    for (const Ref<Node>& child : std::vector(children_)) child->enterStage();
}

void Node::announceLeaving() {
    // The flag falls before the signal, so a listener that removes the node again does not cause a
    // second one.
    if (std::exchange(announced_, false)) removed_from_stage.emit();
    // A listener may add children to a node that is leaving, and those must hear of it too.
    const auto is_announced = [](const Ref<Node>& child) { return child->announced_; };
    // Repeats until no child is still announced, and stops if a listener has brought this node
    // back onto a stage.
    do {
        for (const Ref<Node>& child : std::vector(children_)) {
            if (child->parent_ == this && !announced_) child->announceLeaving();
        }
    } while (!announced_ && std::any_of(children_.begin(), children_.end(), is_announced));
}

void Node::setStage(Stage* stage) {
    stage_ = stage;
    // Resets silently, as the signals belong to enterStage() and announceLeaving().
    announced_ = false;
    for (const Ref<Node>& child : children_) child->setStage(stage);
}

Stage::Stage(double width, double height) : area_(0, 0, width, height) {
    // A stage is its own stage and counts as announced from the start, so children added to it
    // enter at once.
    stage_ = this;
    announced_ = true;
}

Node* Stage::hitTest(Point point) {
    if (!visible() || !touchable() || !area_.contains(point)) return nullptr;
    Node* hit = Node::hitTest(point);
    // Where no node is hit, the stage itself takes the touch.
    return hit ? hit : this;
}

}  // namespace apsis
