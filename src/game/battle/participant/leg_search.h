// Finds where a capsule's feet go: each leg sweeps down from its side until it meets something, and the foot
// then lies flat on that. Points are the field's pixels, and angles turn clockwise from the right.
#pragma once

#include <functional>
#include <optional>

#include "base/geometry.h"

namespace apsis {

struct LegPose {
    Point offset;                    // From the capsule's centre.
    std::optional<double> rotation;  // None keeps the one that the leg has.
    bool planted = false;            // The foot rests on two points.
};

struct Stance {
    LegPose left;
    LegPose right;
};

using SolidTest = std::function<bool(Point)>;

struct Footing {
    Point centre;
    int reach = 0;
    SolidTest ground;                      // Tried first.
    SolidTest neighbours;                  // For a leg that finds no ground.
    std::optional<double> jump_direction;  // The aim of a jump under way, from which free legs trail.
};

Stance findStance(const Footing& footing);

}  // namespace apsis
