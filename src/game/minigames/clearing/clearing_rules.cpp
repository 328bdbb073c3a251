/*
 * Answers questions about the grid as it stands and draws the random parts of a game. isCellFrozen
 * sorts a cell by its piece and topper, and the tests for rest, playability and group membership
 * build on it. The group, line and blast lookups change nothing, while setPlusMark and
 * fillStartingGrid write to the cells. Nothing is kept here between calls, so an answer holds only
 * until the grid changes.
 */
#include "game/minigames/clearing/clearing_rules.h"

#include <algorithm>

#include "core/array_util.h"
#include "core/number_util.h"

namespace apsis {
namespace {

constexpr int kLongestGroupPath = 20;
constexpr char kPlusMarkKey[] = "bgplusch";

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<int> idsOf(const Value& list) {
    std::vector<int> ids;
    for (const Value& id : list.items()) ids.push_back(id.toInt());
    return ids;
}

// Crystals join whatever their kind, frozen cells only if they match. An empty cell does not
// match, since its id is 0 and the kind comes from a plain cell.
bool joinsGroup(const Match3Grid& grid, GridPos pos, int kind) {
    const FieldCell* cell = grid.cellGet(pos);
    if (Match3Grid::cellIsLocked(cell)) return false;
    const CellClass type = isCellFrozen(grid, pos);
    return type == CellClass::kCrystal || (type != CellClass::kBlocked && cell->cell_id == kind);
}

// Alternates between the two sides, so a length of 4 gives 1, -1, 2, -2, 3 and -3 steps. Going
// length - 1 steps both ways covers the line from any start on it.
std::vector<GridPos> outwardAlong(GridPos dir, int length) {
    std::vector<GridPos> offsets;
    for (int distance = 1; distance < length; ++distance)
        offsets.insert(offsets.end(), {dir * distance, dir * -distance});
    return offsets;
}

}  // namespace

ClearingHardness ClearingHardness::from(const Value& record) {
    ClearingHardness hardness = {.chips = idsOf(record["chips"]),
                                 .regen_ts = std::max(record["regen_ts"].toInt(), 0),
                                 .toppers = idsOf(record["toppers"])};
    for (const Value& entry : record["toppers2"].items())
        hardness.toppers2.emplace_back(entry[0].toInt(), entry[1].toInt());
    return hardness;
}

CellClass isCellFrozen(const Match3Grid& grid, GridPos pos) {
    const GridDescription& description = grid.field_description;
    const FieldCell* cell = grid.cellGet(pos);
    if (!cell || cell->cell_id == 0) return CellClass::kEmpty;
    // This test precedes those for toppers, so a crystal counts as one whatever topper it carries.
    if (cell->cell_id >= description.cell_supr_omb_id0) return CellClass::kCrystal;
    if (contains(description.tops_frozers, cell->tops_id)) return CellClass::kFrozen;
    if (contains(description.tops_blockers, cell->tops_id)) return CellClass::kBlocked;
    return CellClass::kPlain;
}

bool isPlainAtRest(const Match3Grid& grid, GridPos pos) {
    return isCellFrozen(grid, pos) == CellClass::kPlain && !Match3Grid::cellIsLocked(grid.cellGet(pos));
}

// Both cells must be plain, so a frozen or crystal neighbour does not count here, although a tap
// would take it into the group.
bool isPlayable(const Match3Grid& grid, GridPos pos) {
    return isPlainAtRest(grid, pos) && std::any_of(dirs4shoot.begin(), dirs4shoot.end(), [&](GridPos dir) {
               return isPlainAtRest(grid, pos + dir) &&
                      grid.cellGet(pos + dir)->cell_id == grid.cellGet(pos)->cell_id;
           });
}

std::vector<GroupMember> getSamecellFillPositions(const Match3Grid& grid, GridPos start) {
    if (!isPlainAtRest(grid, start)) return {};
    const int kind = grid.cellGet(start)->cell_id;
    std::vector<GroupMember> group = {{start, {}}};
    const auto isTaken = [&group](GridPos pos) {
        return std::any_of(group.begin(), group.end(),
                           [pos](const GroupMember& member) { return member.pos == pos; });
    };
    // The group is its own queue, with next as its head. Since ring_end is fixed before a pass,
    // the members it adds wait for the next one, and each pass reaches one step further. The
    // search also goes on from crystals and frozen cells, so they can link two patches of the
    // colour.
    std::size_t next = 0;
    for (int pass = 0; pass < kLongestGroupPath; ++pass) {
        for (const std::size_t ring_end = group.size(); next < ring_end; ++next) {
            for (const GridPos dir : dirs4shoot) {
                const GridPos pos = group[next].pos + dir;
                if (joinsGroup(grid, pos, kind) && !isTaken(pos)) group.push_back({pos, dir});
            }
        }
    }
    return group;
}

std::vector<GridPos> lineThrough(const Match3Grid& grid, GridPos center, GridPos dir) {
    const int length = dir.x != 0 ? grid.field_description.field_ww : grid.field_description.field_hh;
    std::vector<GridPos> line;
    for (int i = 0; i < length; ++i) {
        GridPos pos = center + dir * i;
        int& along = dir.x != 0 ? pos.x : pos.y;
        // Adding length first keeps the remainder from going negative. With a width of 8, going
        // from x = 1 by steps of -1 gives 1, 0, 7, 6, 5, 4, 3, 2.
        along = (along + length) % length;
        line.push_back(pos);
    }
    return line;
}

std::vector<GridPos> blastOffsets(const Match3Grid& grid, int tops_id) {
    switch (tops_id) {
        case ConstantsBO1::kBomb:
            return zunArrayUtil::getRandomized(
                std::vector<GridPos>{{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}});
        case ConstantsBO1::kRowBolt: return outwardAlong({1, 0}, grid.field_description.field_ww);
        case ConstantsBO1::kColumnBolt: return outwardAlong({0, 1}, grid.field_description.field_hh);
        default: return {};
    }
}

int plusMark(const FieldCell& cell) {
    return cell.fixed_anydata[kPlusMarkKey].toInt();
}

void setPlusMark(FieldCell& cell, int kind) {
    cell.fixed_anydata.set(kPlusMarkKey, kind);
}

GridPos randomPosition(const Match3Grid& grid) {
    return {zunNumberUtil::randomInteger(0, grid.field_description.field_ww - 1),
            zunNumberUtil::randomInteger(0, grid.field_description.field_hh - 1)};
}

GridPos randomDirection() {
    return zunArrayUtil::randomArrayItem(std::vector<GridPos>(dirs4shoot.begin(), dirs4shoot.end()));
}

void fillStartingGrid(Match3Grid& grid, const ClearingHardness& hardness) {
    grid.randomizeCells(hardness.chips, grid.field_description.probs_cell, hardness.toppers,
                        grid.field_description.probs_tops, {.empty = true, .ignormaxin = true});
    const auto [topper, count] = zunArrayUtil::randomArrayItem(hardness.toppers2);
    for (int i = 0; i < count; ++i) {
        // The position may repeat, be empty or hold a topper already. That try is then spent, so
        // count is an upper limit.
        FieldCell& cell = *grid.cellGet(randomPosition(grid));
        if (cell.cell_id != 0 && cell.tops_id == 0) cell.tops_id = topper;
    }
}

std::vector<Beat> drawBeats(int regen_ts) {
    const int last = regen_ts * game_regen_tic_per_sec - 1;
    std::vector<Beat> slots(last + 1, Beat::kNone);
    const int tries = zunNumberUtil::randomInteger(regen_ts / 2, regen_ts);
    for (int i = 0; i < tries; ++i) {
        int slot = zunNumberUtil::randomInteger(0, last);
        // A taken slot hands the beat to its mirror image, and the try lapses if that is taken
        // too. With regen_ts = 3 the slots are 0 to 5, and 1 gives way to 4. The first try finds
        // every slot free, so the final beat is missing only when there are no tries.
        if (slots[slot] != Beat::kNone) slot = last - slot;
        if (slots[slot] == Beat::kNone) slots[slot] = i == 0 ? Beat::kFinal : Beat::kPlain;
    }
    return slots;
}

}  // namespace apsis
