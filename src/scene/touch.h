// What a node hears of the pointer.
#pragma once

#include "base/geometry.h"

namespace apsis {

class Node;

enum class TouchPhase {
    Hover,  // moved with no button held
    Begin,
    Move,  // Move and End go to the node that got Begin, wherever the pointer is now
    End,
    Leave,  // the pointer is no longer over the listening node or any of its descendants
};

struct TouchEvent {
    TouchPhase phase = TouchPhase::Hover;
    // The node that was hit; the listener's own or a descendant.
    Node* target = nullptr;
    // On the stage, now and at the event before.
    Point position;
    Point previous_position;
    bool stopped = false;

    Point movement() const { return position - previous_position; }
    // Keeps the event from the ancestors. Leave reaches them regardless.
    void stopPropagation() { stopped = true; }
};

}  // namespace apsis
