// Crystal-clearing grids as text. A cell is a kind and a topper, such as "2b":
//   kinds: "." empty, "1" to "8" colours, "A" to "D" crystals
//   toppers: " " none, "b" bomb, "f" ice, "r" row, "c" column, "$" coin, "#" blocker
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/minigames/match3/match3_grid.h"

namespace apsis {

using GridSketch = std::vector<std::string>;

inline constexpr std::string_view kSketchKinds = ".12345678ABCD";
inline constexpr std::string_view kSketchToppers = " tbhfrc$e#";

// Writes the sketch into the grid's top left corner.
inline void applySketch(Match3Grid& grid, const GridSketch& rows) {
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; 2 * x + 1 < rows[y].size(); ++x) {
            grid.field_cells[y][x].cell_id = static_cast<int>(kSketchKinds.find(rows[y][2 * x]));
            grid.field_cells[y][x].tops_id = static_cast<int>(kSketchToppers.find(rows[y][2 * x + 1]));
        }
    }
}

inline GridSketch sketchOf(const Match3Grid& grid) {
    GridSketch rows;
    for (const std::vector<FieldCell>& row : grid.field_cells) {
        rows.emplace_back();
        for (const FieldCell& cell : row)
            rows.back() += {kSketchKinds[cell.cell_id], kSketchToppers[cell.tops_id]};
    }
    return rows;
}

}  // namespace apsis
