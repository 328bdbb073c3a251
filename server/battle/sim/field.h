// A battlefield, made from the list of blocks that the editor saves, and how things move on it.
#pragma once

#include <vector>

#include "base/random.h"
#include "base/value.h"
#include "server/battle/sim/terrain.h"

namespace apsis::server {

inline constexpr int kStepMs = 10;
inline constexpr double kStepSeconds = kStepMs / 1000.0;
inline constexpr double kCapsuleRadius = 17;

// Wind or a hole.
struct Current {
    enum Kind { kWind = 3, kBlackHole = 4, kWhiteHole = 5 };  // The definition's body types.

    Kind kind;
    Point centre;
    double radius;
    double angle;
    double strength;

    Point accelerationAt(Point point) const;
};

// A capsule or an item.
struct Body {
    Point at;
    Point velocity = {};
    bool resting = false;
    int still_steps = 0;

    void push(Point speed);
    // Below the ground line there is only the pit.
    bool hasFallen() const { return at.y < -kCapsuleRadius; }
};

struct Field {
    // Chance decides what the modifiers shift and hide. Throws when there is no place for a capsule.
    Field(const Value& editor_blocks, Random& random);

    Point currentAt(Point point) const;
    // One step of a body that is not resting.
    void advance(Body& body, Point acceleration) const;
    // Where a capsule ends up when nothing disturbs it.
    Body settled(Body body) const;

    Terrain terrain;
    std::vector<Current> currents;
    // Each from left to right.
    std::vector<Point> spawns, crystal_places, bonus_places;
    // Bodies stay between these.
    double left = 0, right = 0;
    // Entries of the definition.
    Value field_obj = Value::list();
    Value decor_obj = Value::list();
};

}  // namespace apsis::server
