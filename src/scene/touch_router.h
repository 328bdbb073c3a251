// Turns the window's mouse into touches on nodes, and keeps the cursor in step with what is under it.
#pragma once

#include <vector>

#include "platform/input.h"
#include "scene/node.h"

namespace apsis {

class Scene;

class TouchRouter {
public:
    explicit TouchRouter(Scene& scene) : scene_(scene) {}

    void handle(const MouseInput& input);
    Point pointer() const { return position_; }

private:
    // A node and its ancestors, nearest first.
    using Chain = std::vector<Weak<Node>>;

    static Chain chainOf(Node* node);
    void press();
    void release(Point window_point);
    void hover(Node* target);
    void enter(Node* target);
    void bubble(TouchPhase phase, const Chain& chain);
    TouchEvent eventFor(TouchPhase phase, Node* target) const;
    void updateCursor();

    Scene& scene_;
    Point position_;
    Point previous_position_;
    Chain hovered_;
    // Fixed at the press, so a drag goes on reaching the ancestors of a node that has since been removed.
    Chain pressed_;
    bool shows_hand_ = false;
};

}  // namespace apsis
