// What is on screen, and where a pointer can get at it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "support/driver/query.h"

namespace apsis {

// From the bottom up.
std::vector<Ref<Node>> matchesOnScreen(const Query& query);
// A point of the stage at which a tap reaches the topmost match that any tap can reach.
std::optional<Point> reachablePoint(const Query& query);
// Tags, pictures and texts, a line each.
std::string describeShownNodes();

}  // namespace apsis
