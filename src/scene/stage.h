// The root of a tree of nodes. Only what hangs under a stage is drawn and touched.
#pragma once

#include "scene/node.h"

namespace apsis {

// Hit wherever none of its descendants is, so listeners of its `touched` hear every touch.
class Stage : public Node {
public:
    Stage(double width, double height);

    // The logical size, whatever the window's.
    double stageWidth() const { return area_.width; }
    double stageHeight() const { return area_.height; }
    const Rect& area() const { return area_; }

    Node* hitTest(Point point) override;

private:
    Rect area_;
};

}  // namespace apsis
