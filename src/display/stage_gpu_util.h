// Helpers for the scene graph in which the screens live. Each does nothing for a null node.
#pragma once

#include <optional>
#include <vector>

#include "display/load_image_options.h"
#include "scene/node.h"

namespace apsis {

class zunStageGpuUtil {
public:
    // A node gets touches only when its ancestors are touchable too.
    static void makeTouchable(const Ref<Node>& node, bool withParents = true, bool withChildren = false);
    // From the nearest to the root.
    static std::vector<Ref<Node>> parentsChain(const Ref<Node>& node);

    static void putOnBottom(const Ref<Node>& node);
    static void putOnTop(const Ref<Node>& node);
    static void moveAllChildrens(const Ref<Node>& container, double dx, double dy);
    // The children are not disposed.
    static void removeAllChildren(const Ref<Node>& container);

    // Pushes the container inside the view, by default the stage. True when it moved.
    static bool moveIntoView(const Ref<Node>& container, const std::optional<Rect>& view = {});
    // Scales a node of scale 1 uniformly into a box, as the FITSIZE_ bits say.
    static void scaleToFit(const Ref<Node>& node, int box_width, int box_height, int fit_flags);
    // Moves the node on top of another parent's children, keeping its place on the screen.
    static bool reparentTo(const Ref<Node>& node, const Ref<Node>& new_parent, double dx = 0, double dy = 0);

    // From window units to whole pixels of the logical stage.
    static Point convertStage2dPointToGpuPoint(Point point);
};

}  // namespace apsis
