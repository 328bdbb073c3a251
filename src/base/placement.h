// Where a child goes in its parent, in terms that survive a change of either's size.
#pragma once

namespace apsis {

// The child's (pxfrac, pyfrac) point lands on the parent's (xfrac, yfrac) point plus the offsets.
// Fields left out keep their defaults, so `{}` centres and `{0.5, 0.5, 0, 20}` centres 20 px lower.
struct Placement {
    double xfrac = 0.5;
    double yfrac = 0.5;
    double xoff = 0;
    double yoff = 0;
    double pxfrac = 0.5;
    double pyfrac = 0.5;

    [[nodiscard]] constexpr Placement shifted(double dx, double dy) const {
        return {xfrac, yfrac, xoff + dx, yoff + dy, pxfrac, pyfrac};
    }

    friend constexpr bool operator==(const Placement&, const Placement&) = default;
};

// Where a button waits, out of sight, until it is given a place of its own.
inline constexpr Placement kOffScreenPlacement{0, 0, -111, -111};

}  // namespace apsis
