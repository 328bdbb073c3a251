/*
 * Poses both legs of a capsule from tests of which points are solid. Each leg is swept on its own
 * through a fan of angles; the first solid tip becomes a foothold, which plant refines into a foot
 * lying along the surface. A leg that meets nothing is left to hang, and how it hangs depends on
 * the other leg too, so findStance sweeps both before it poses either.
 */
#include "game/battle/participant/leg_search.h"

#include "base/number.h"

namespace apsis {

namespace {

constexpr double kLegLength = 0.85;  // Both in parts of the capsule's reach.
constexpr double kFootRadius = 0.2;
constexpr int kSweepSteps = 16;
// The right leg starts at -18 degrees, just above the horizontal, and goes on in steps of 11.25 to
// 150.75, past straight down. The left one goes from 198 to 29.25.
constexpr double kSweepStart = -0.1 * kPi;
constexpr int kFootSteps = 7;
constexpr double kFreeAngle = 0.3 * kPi;
constexpr double kJumpSpread = kPi / 6;

enum class Side { kLeft, kRight };

struct Foothold {
    double angle;
    // Points into the Footing that was searched, so a foothold must not outlive it.
    const SolidTest* solid;
};

// Angles are given for the right leg; the left one mirrors them.
double onSide(Side side, double angle) {
    return side == Side::kRight ? angle : kPi - angle;
}

std::optional<Foothold> sweep(const Footing& footing, Side side) {
    // All angles are tried on the ground before any on the neighbours, so ground at the last step
    // wins over a neighbour at the first.
    for (const SolidTest* solid : {&footing.ground, &footing.neighbours}) {
        for (int step = 0; step < kSweepSteps; ++step) {
            const double angle = onSide(side, kSweepStart + step * kPi / kSweepSteps);
            const Point tip = footing.centre + Point::polar(kLegLength * footing.reach, angle);
            if ((*solid)(Point(toInt(tip.x), toInt(tip.y)))) return Foothold{angle, solid};
        }
    }
    return std::nullopt;
}

// Feels around the tip, away from the capsule on both sides, for the two points where the surface crosses.
LegPose plant(const Footing& footing, const Foothold& hold) {
    LegPose pose{.offset = Point::polar(kLegLength * footing.reach, hold.angle)};
    const auto contactAt = [&](double direction) -> std::optional<Point> {
        const Point point = pose.offset + Point::polar(kFootRadius * footing.reach, direction);
        return (*hold.solid)(footing.centre + point) ? std::optional(point) : std::nullopt;
    };

    // Points from the tip back to the capsule. The probes turn away from it both ways by 25.7
    // degrees a step, up to 154.
    const double back = hold.angle - kPi;
    std::optional<Point> toe;
    std::optional<Point> heel;
    for (int step = 1; step < kFootSteps; ++step) {
        const double turn = step * kPi / kFootSteps;
        if (!toe && (toe = contactAt(back + turn))) pose.rotation = back + turn;
        // With only a heel, the foot points away from it. For a leg straight down (90 degrees) and
        // a heel found at step 3, the heel lies at -167.1 and the rotation is 12.9. If a toe turns
        // up later, the line through both replaces this.
        if (!heel && (heel = contactAt(back - turn))) pose.rotation = hold.angle - turn;
        if (toe && heel) return {(*toe + *heel) / 2, (*toe - *heel).angle(), true};
    }
    return pose;
}

LegPose hang(const Footing& footing, Side side, bool trails) {
    const double spread = side == Side::kLeft ? kJumpSpread : -kJumpSpread;
    // The spread keeps trailing legs apart: a jump_direction of 60 degrees puts the left leg at
    // 150 and the right one at 90. The direction can be read here because trails is true only if
    // there is one.
    const double angle = trails ? kPi - *footing.jump_direction + spread : onSide(side, kFreeAngle);
    return {Point::polar(kLegLength * footing.reach, angle), side == Side::kLeft ? angle - kPi : angle};
}

}  // namespace

Stance findStance(const Footing& footing) {
    const auto left = sweep(footing, Side::kLeft);
    const auto right = sweep(footing, Side::kRight);
    // A single foothold is enough to stop the trailing; the other leg then hangs at its free
    // angle.
    const bool trails = footing.jump_direction && !left && !right;
    return {left ? plant(footing, *left) : hang(footing, Side::kLeft, trails),
            right ? plant(footing, *right) : hang(footing, Side::kRight, trails)};
}

}  // namespace apsis
