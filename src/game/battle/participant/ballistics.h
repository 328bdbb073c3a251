// The arithmetic of aiming. Lengths are the server's units and times seconds, but y points down as on the
// screen; angles are the server's, counter-clockwise. The server flies its bullets along the same curve.
#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "base/value.h"

namespace apsis {

struct Launch {
    Point velocity;  // At full force.
    double gravity = 0;

    Point positionAt(double seconds, double force) const {
        return velocity * (force * seconds) + Point(0, gravity * seconds * seconds / 2);
    }
};

// `defins` is the battle's rules and `abils` the shooter's abilities. None for a weapon without a path.
std::optional<Launch> getPredictPathVxyUnscaled(const Value& defins, const Value& abils, double rot,
                                                std::string_view weapon);

// The angle at which a shot of this force comes nearest to passing through the target within two seconds.
// None when the launch has no sideways speed.
std::optional<double> assistedAngle(const Launch& launch, Point target, double force);

// The force that a pointer at that many pixels from the capsule asks for.
double forceAtDistance(double pixels, double least_force);

// The aim as far as it may go below the horizon on either side.
double limitAngle(double rot);

// The tilt of a capsule's body for a weapon turned by `r`: a little off the nearer horizontal.
double clampRota(double r);

}  // namespace apsis
