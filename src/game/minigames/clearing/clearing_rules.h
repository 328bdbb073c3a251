// The rules of crystal clearing that take no time: what a cell is, which cells go together, what a blast
// reaches. `ClearingPlay` strings them into a game.
#pragma once

#include <utility>
#include <vector>

#include "game/minigames/match3/match3_grid.h"

namespace apsis {

enum class CellClass { kEmpty = -1, kPlain = 0, kCrystal = 1, kFrozen = 2, kBlocked = 103 };

struct GroupMember {
    GridPos pos;
    GridPos dir;  // The step by which it joined; none for the first.
};

// The game parameter "ombcleargame_lims".
struct ClearingHardness {
    static ClearingHardness from(const Value& record);

    std::vector<int> chips;
    int regen_ts = 0;  // The seconds of a cycle of beats.
    std::vector<int> toppers;
    std::vector<std::pair<int, int>> toppers2;  // A topper and how many; one entry is placed at the start.
};

enum class Beat { kNone, kPlain, kFinal };
inline constexpr int game_regen_tic_per_sec = 2;

CellClass isCellFrozen(const Match3Grid& grid, GridPos pos);
// Plain, and not in motion.
bool isPlainAtRest(const Match3Grid& grid, GridPos pos);
// Such a cell next to another of its colour.
bool isPlayable(const Match3Grid& grid, GridPos pos);

// The cells that a tap clears, nearest first: those of its colour, frozen ones too, and any crystals, as far
// as 20 steps. Empty unless the start is plain and at rest.
std::vector<GroupMember> getSamecellFillPositions(const Match3Grid& grid, GridPos start);

// The row or column through `center`, from there on along `dir` and around the edge.
std::vector<GridPos> lineThrough(const Match3Grid& grid, GridPos center, GridPos dir);
// In the order of clearing; they may lead off the grid. Empty for a topper that does not explode.
std::vector<GridPos> blastOffsets(const Match3Grid& grid, int tops_id);

// The crystal kind that grows where the cell is cleared, or 0. A mark stays with its position.
int plusMark(const FieldCell& cell);
void setPlusMark(FieldCell& cell, int kind);

GridPos randomPosition(const Match3Grid& grid);
GridPos randomDirection();
void fillStartingGrid(Match3Grid& grid, const ClearingHardness& hardness);
// A cycle of slots with one final beat at most.
std::vector<Beat> drawBeats(int regen_ts);

}  // namespace apsis
