// Ways to name something on screen as a player would tell it apart.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scene/node.h"

namespace apsis {

struct Query {
    // For failure messages.
    std::string description;
    std::function<bool(Node&)> matches;

    // Only matches that lie in, or are, a match of `outer`.
    Query inside(Query outer) const;
};

// A container tag.
Query byTag(std::string tag);
// A label that reads exactly so, or contains that, markup aside.
Query byText(std::string text);
Query byTextPart(std::string text);
// A sprite or button made from a picture whose name or address contains this, or a node so named.
Query byPicture(std::string name);
// A node that has that name.
Query byName(std::string name);
Query byNode(const Ref<Node>& node);

// What the node itself reads, without markup, if it is a label.
std::optional<std::string> shownText(Node& node);
// The picture's name or the node's own; may be empty.
std::string nameOf(Node& node);
// The visible nodes of both stages, in drawing order.
std::vector<Ref<Node>> shownNodes();

}  // namespace apsis
