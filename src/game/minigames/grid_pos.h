// Positions and steps on the mini-games' grids.
#pragma once

#include <array>

namespace apsis {

// A column from the left and a row from the top, or a difference of two such.
struct GridPos {
    int x = 0;
    int y = 0;

    constexpr GridPos operator+(GridPos step) const { return {x + step.x, y + step.y}; }
    constexpr GridPos operator-(GridPos step) const { return {x - step.x, y - step.y}; }
    constexpr GridPos operator*(int times) const { return {x * times, y * times}; }
    constexpr bool operator==(const GridPos&) const = default;
};

// Left, right, up, down: the order in which every search looks at a cell's neighbours.
inline constexpr std::array<GridPos, 4> dirs4shoot = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

}  // namespace apsis
