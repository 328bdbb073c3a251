/*
 * Holds the ids of pieces and toppers and changes them by random fills, swaps and collects. A fill
 * draws a piece by weight, then a topper, which must pass the limits on count and time in
 * admitTopper. Swaps and collects reach the sprites through virtual hooks that do nothing here, so
 * the same logic runs without a display.
 */
#include "game/minigames/match3/match3_grid.h"

#include <utility>

#include "core/array_util.h"
#include "core/time_util.h"

namespace apsis {
namespace {

// An id outside the table counts as 0: no weight, no topper left, no time gap.
template <class Number>
Number entryOrZero(const std::vector<Number>& table, int id) {
    return id >= 0 && id < std::ssize(table) ? table[id] : 0;
}

// Weights go by id, not by place in the list: ids 2 and 5 take entries 2 and 5 of the table.
std::vector<double> weightsOf(const std::vector<int>& ids, const std::vector<double>& table) {
    std::vector<double> weights;
    for (const int id : ids) weights.push_back(entryOrZero(table, id));
    return weights;
}

}  // namespace

Match3Grid::Match3Grid(const GridDescription& ovl)
    : field_description(ovl), field_cells(ovl.field_hh), tops_left_(ovl.tops_maxcn) {
    for (int y = 0; y < ovl.field_hh; ++y) {
        for (int x = 0; x < ovl.field_ww; ++x) field_cells[y].push_back({.cell_x = x, .cell_y = y});
    }
}

const FieldCell* Match3Grid::cellGet(GridPos pos) const {
    // The row is checked first, since the column test reads that row's size.
    const bool inside =
        pos.y >= 0 && pos.y < std::ssize(field_cells) && pos.x >= 0 && pos.x < std::ssize(field_cells[pos.y]);
    return inside ? &field_cells[pos.y][pos.x] : nullptr;
}

FieldCell* Match3Grid::cellGet(GridPos pos) {
    return const_cast<FieldCell*>(std::as_const(*this).cellGet(pos));
}

bool Match3Grid::cellIsLocked(const FieldCell* cell) {
    return !cell || cell->ts_locked > zunTimeUtil::getTickMs();
}

int Match3Grid::randomizeCells(const std::vector<int>& allowed_cells, const std::vector<double>& probs_cell,
                               const std::vector<int>& allowed_tops, const std::vector<double>& probs_tops,
                               const FillOptions& ovl) {
    const std::vector<double> kind_weights = weightsOf(allowed_cells, probs_cell);
    const std::vector<double> topper_weights = weightsOf(allowed_tops, probs_tops);
    int filled = 0;
    for (std::vector<FieldCell>& row : field_cells) {
        for (FieldCell& cell : row) {
            // Without limit2line the fallback is the cell's own row, so no row is skipped.
            if (ovl.limit2line.value_or(cell.cell_y) != cell.cell_y || (ovl.empty && cell.cell_id != 0))
                continue;
            ++filled;
            cell.cell_id = zunArrayUtil::randomArrayItemWeighted(allowed_cells, kind_weights);
            const int topper =
                cell.cell_id > 0 ? zunArrayUtil::randomArrayItemWeighted(allowed_tops, topper_weights) : 0;
            cell.tops_id = admitTopper(topper, ovl.ignormaxin) ? topper : 0;
        }
    }
    return filled;
}

// One that comes too soon has still used up one of its count.
bool Match3Grid::admitTopper(int tops_id, bool ignormaxin) {
    const int left = entryOrZero(tops_left_, tops_id);
    if (left == 0) return false;
    // A negative count is not used up and so sets no limit; a count of 2 allows two tries and then
    // refuses.
    if (left > 0) --tops_left_[tops_id];
    const int gap_ms = entryOrZero(field_description.tops_maxin, tops_id);
    // The order of the tests leaves the gap's timer untouched when ignormaxin is set or no gap is
    // given.
    return ignormaxin || gap_ms <= 0 ||
           zunTimeUtil::spanCheckElapsed("topsarr" + std::to_string(tops_id), gap_ms);
}

bool Match3Grid::cellDoSwap(GridPos first, GridPos second, Animation force_anim) {
    FieldCell* a = cellGet(first);
    FieldCell* b = cellGet(second);
    if (!a || !b || (a->cell_id == 0 && b->cell_id == 0)) return false;
    // What belongs to the place stays behind, the lock included.
    std::swap(a->cell_id, b->cell_id);
    std::swap(a->tops_id, b->tops_id);
    std::swap(a->cell_spr, b->cell_spr);
    std::swap(a->tops_spr, b->tops_spr);
    std::swap(a->anydata, b->anydata);
    settleSprite(*a);
    settleSprite(*b);
    if (force_anim != ANIM_NONE) {
        // Each piece gets the direction it came from: with first in column 2 and second in column
        // 3, the piece now in column 2 gets x = 1 and the other x = -1.
        cellAddPendingAnim(a, force_anim, {.dir = second - first});
        cellAddPendingAnim(b, force_anim, {.dir = first - second});
    }
    return true;
}

bool Match3Grid::cellCollect(GridPos pos, const Value& params) {
    FieldCell* cell = cellGet(pos);
    if (!cell || (onCollect && !onCollect(*cell, params))) return false;
    // Comes after onCollect, which may have taken the sprites for itself; what is left goes here.
    dropSprites(*cell);
    cell->cell_id = 0;
    cell->tops_id = 0;
    cell->ts_locked = 0;
    cell->anydata = Value::record();
    return true;
}

}  // namespace apsis
