/*
 * Decides which matching nodes are on the stage and where the pointer can touch them. Matches are
 * first narrowed to those at the stage, then tried from the topmost down, each at a few points of
 * its visible part. A point counts if the scene's own hit test leads to the node or to the control
 * around it. The same list of nodes feeds the description used in failure messages.
 */
#include "support/driver/screen.h"

#include "base/text.h"
#include "display/container_tags.h"
#include "display/sprite.h"
#include "scene/scene.h"
#include "ui/button.h"

namespace apsis {
namespace {

// Cut to the stage, so that the points tried lie where the pointer can go.
Rect stageBounds(const Node& node) {
    return node.boundsIn(nullptr).intersection(scene().stage().area());
}

// A label takes no touches itself, so a hit anywhere in the button or listener around it counts.
bool tapReaches(Node& node, Point point) {
    Node* hit = scene().nodeAt(point);
    if (node.contains(hit)) return true;
    // Climbs to the nearest node that listens for touches or is a button. The stage itself does
    // not count below, as nearly any hit lies within it and a covered node would pass for
    // reachable.
    Node* control = &node;
    while (control && control->touched.empty() && !dynamic_cast<UIButton*>(control))
        control = control->parent();
    return control && control != &scene().stage() && control->contains(hit);
}

std::optional<Point> reachablePointOf(Node& node) {
    const Rect box = stageBounds(node);
    if (box.empty()) return std::nullopt;
    // The middle comes first, then points a quarter in from the edges, in case something covers
    // the middle. A box at x 100 and 80 wide is tried at 140, 120 and 160.
    for (const double down : {0.5, 0.25, 0.75}) {
        for (const double across : {0.5, 0.25, 0.75}) {
            const Point point(box.x + box.width * across, box.y + box.height * down);
            if (tapReaches(node, point)) return point;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<Ref<Node>> matchesOnScreen(const Query& query) {
    std::vector<Ref<Node>> nodes = shownNodes();
    // The extra unit on each side keeps nodes of no size, or just touching the edge. Such a node
    // is found on screen but may still have no reachable point.
    std::erase_if(nodes, [&](const Ref<Node>& node) {
        return !query.matches(*node) ||
               !node->boundsIn(nullptr).inflated(1, 1).intersects(scene().stage().area());
    });
    return nodes;
}

std::optional<Point> reachablePoint(const Query& query) {
    const std::vector<Ref<Node>> nodes = matchesOnScreen(query);
    // From the back, so the topmost match that can be touched wins; covered ones are passed over.
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if (const std::optional<Point> point = reachablePointOf(**node)) return point;
    }
    return std::nullopt;
}

// Tags and names are sorted and listed once, while texts keep the drawing order and their repeats.
// An empty label adds neither a text nor its name.
std::string describeShownNodes() {
    std::vector<std::string> texts;
    std::set<std::string> tags;
    std::set<std::string> names;
    for (const Ref<Node>& node : matchesOnScreen({"anything", [](Node&) { return true; }})) {
        if (const std::optional<std::string> text = shownText(*node)) {
            if (!text->empty()) texts.push_back(substr16(*text, 0, 80));
        } else if (const std::string name = nameOf(*node); !name.empty()) {
            names.insert(substr16(name, -40));
        }
        if (const Ref<UISprite> sprite = node.as<UISprite>()) {
            for (const std::string& tag : ContainerTags::containerTags(sprite)) tags.insert(tag);
        }
    }
    return "tags: " + join({tags.begin(), tags.end()}, ", ") +
           "\npictures: " + join({names.begin(), names.end()}, ", ") + "\ntexts: " + join(texts, " | ") +
           "\n";
}

}  // namespace apsis
