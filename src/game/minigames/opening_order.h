// A random walk that visits every cell of a rectangle. Part of `GameRatings`.
#pragma once

#include <optional>
#include <vector>

#include "game/minigames/grid_pos.h"

namespace apsis {

struct OpenedCell {
    GridPos pos;
    std::optional<GridPos> parent;  // An earlier cell next to it; the first cell has none.

    bool operator==(const OpenedCell&) const = default;
};

class OpeningOrder {
public:
    // Any seed but 0 always gives the same order. With -1 the walk branches only where it is stuck. It
    // starts at `fromXY`, at a random cell when that is outside, and without one at the bottom left.
    static std::vector<OpenedCell> generateOpenessMap(int init_seed, int size_w, int size_h,
                                                      std::optional<GridPos> fromXY = {});
};

}  // namespace apsis
