// What happens between the player's moves: beats, new marks, falls and refills.
#include <algorithm>

#include "base/clock.h"
#include "core/array_util.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "game/minigames/clearing/clearing_play.h"

namespace apsis {
namespace {

// A settled board needs this long without another clear before pieces fall. The same length keeps
// new marks away from a fall or a refill that has just begun.
constexpr int kSettleMs = 1000;
constexpr int kMarkPeriodMs = 3000;
constexpr int kMostMarks = 4;
constexpr int kFallRowMs = 140;
constexpr int kRefillAfterLandingMs = 100;
constexpr int kRefillAfterPassMs = 500;
constexpr int kWaveStartMs = 200;
constexpr int kPairingGapMs = 5000;
constexpr int kPairingTries = 3;
// The cast makes this a floating-point division, so a slot keeps its fraction of a millisecond.
constexpr double kBeatSlotMs = static_cast<double>(kMsPerSecond) / game_regen_tic_per_sec;

}  // namespace

// Being static, one clock serves every ClearingPlay, so its stamps and wave number outlast any
// single play.
ClearingPlay::Clock ClearingPlay::clock_;

// Moves a deadline later but never earlier: a stamp 2000 ms ahead stays put when 1000 ms is asked
// for. Callers can postpone in any order and the longest wait wins.
void ClearingPlay::postpone(std::int64_t& stamp, int ms_from_now) {
    stamp = std::max(stamp, zunTimeUtil::getTickMs() + ms_from_now);
}

// Each clear restarts the chain of fall and refill. Zeroing the second stamp calls off a planned
// refill, and also a wave under way, which refillRow() notices.
void ClearingPlay::awaitClear(int ms) {
    postpone(clock_.ts_nextfall, ms + kSettleMs);
    clock_.ts_nextnewgens = 0;
}

void ClearingPlay::stepClock() {
    if (game_isfinished_) return;
    if (zunTimeUtil::spanCheckElapsed("bo_regen", kBeatSlotMs, false)) playBeatSlot();

    const std::int64_t now = zunTimeUtil::getTickMs();
    if (now > clock_.ts_nextcycleshft) {
        doUpdateBgplusch();
        postpone(clock_.ts_nextcycleshft, kMarkPeriodMs);
    }
    // Zero means that no fall is planned. The stamp is cleared before the pass, so one deadline
    // gives one fall.
    if (clock_.ts_nextfall > 0 && now > clock_.ts_nextfall) {
        postpone(clock_.ts_nextcycleshft, kSettleMs);
        clock_.ts_nextfall = 0;
        doFallAllField();
    }
    if (clock_.ts_nextnewgens > 0 && now > clock_.ts_nextnewgens) {
        postpone(clock_.ts_nextcycleshft, kSettleMs);
        // Set before the rows are queued. A later clear overwrites this value, which is how a row
        // learns that its wave is out of date.
        clock_.ts_nextnewgens = Clock::kWaveRunning;
        doRegenemtpsField();
    }
}

void ClearingPlay::doUpdateBgplusch() {
    int marked = 0;
    for (const std::vector<FieldCell>& row : grid_.field_cells) {
        for (const FieldCell& cell : row) marked += plusMark(cell) != 0;
    }
    // The fewer the marks, the likelier a new one: with 2 on the grid the roll must be 3 or 4, and
    // with 4 nothing is added. There is one try at one random cell, so an unsuitable cell means no
    // mark this time.
    if (marked < zunNumberUtil::randomInteger(1, kMostMarks)) {
        const GridPos pos = randomPosition(grid_);
        if (isPlainAtRest(grid_, pos)) {
            zunMixins::WARN("Added neededPlusch", Value::list({pos.x, pos.y}));
            setPlusMark(*grid_.cellGet(pos), zunArrayUtil::randomArrayItem(game_omb_items()));
        } else {
            zunMixins::WARN("Skipped neededPlusch",
                            Value::list({pos.x, pos.y, static_cast<int>(isCellFrozen(grid_, pos))}));
        }
    }
    // Reported even when nothing was added, because growCrystal() ends here after taking a mark
    // off.
    view_.onMarksChanged();
}

// From the bottom up, so that one pass packs every stretch of a column.
void ClearingPlay::doFallAllField() {
    for (auto row = grid_.field_cells.rbegin(); row != grid_.field_cells.rend(); ++row) {
        for (FieldCell& cell : *row) {
            if (cell.cell_id == 0 && !Match3Grid::cellIsLocked(&cell)) fallInto(cell);
        }
    }
    postpone(clock_.ts_nextnewgens, kRefillAfterPassMs);
    grid_.updateView();
}

void ClearingPlay::fallInto(FieldCell& gap) {
    // Looks up the column for the nearest piece. Empty cells are passed over, while a blocker or a
    // locked cell ends the search and leaves the gap for now. There is no bounds test, so
    // cellIsLocked() must also hold for the position above row 0.
    for (GridPos above = gap.pos() - GridPos{0, 1}; !Match3Grid::cellIsLocked(grid_.cellGet(above));
         --above.y) {
        const CellClass type = isCellFrozen(grid_, above);
        if (type == CellClass::kBlocked) return;
        if (type == CellClass::kEmpty) continue;

        const int fall_ms = kFallRowMs * (gap.cell_y - above.y);
        // The grid changes at once and only the picture lags: `dir` leads from the gap back to
        // where the piece was, from which the fall is shown.
        grid_.cellDoSwap(gap.pos(), above, Match3Grid::ANIM_NONE);
        grid_.cellAddPendingAnim(&gap, Match3Grid::ANIM_DEF_FALL2,
                                 {.dir = above - gap.pos(), .time = fall_ms});
        later(fall_ms, [](ClearingPlay& play) { play.view_.playSound("sfx_onfall", kSoundGapMs); });
        // The longest fall sets the refill. Three rows take 420 ms, so the refill waits 520 ms;
        // two rows give 380 ms, and the pass's own minimum of 500 ms holds instead.
        return postpone(clock_.ts_nextnewgens, fall_ms + kRefillAfterLandingMs);
    }
}

void ClearingPlay::doRegenemtpsField() {
    const int wave = ++clock_.valid_regenid;
    const int rows = grid_.field_description.field_hh;
    for (int row = 0; row < rows; ++row) {
        // The bottom row waits one step and the top row `rows` steps, so the grid fills upwards.
        later(kWaveStartMs + (rows - row) * Match3Grid::ANIM_TS_NORM,
              [row, wave](ClearingPlay& play) { play.refillRow(row, wave); });
    }
}

// A clear since the wave began ends it: the pieces must fall first, and a new wave follows them.
void ClearingPlay::refillRow(int row, int wave) {
    // A new number also stops the wave's remaining rows, even if a newer wave has set the stamp to
    // running again by then.
    if (clock_.ts_nextnewgens != Clock::kWaveRunning) ++clock_.valid_regenid;
    if (wave != clock_.valid_regenid) return;
    const GridDescription& description = grid_.field_description;
    const int filled =
        grid_.randomizeCells(game_hardness_.chips, description.probs_cell, game_hardness_.toppers,
                             description.probs_tops, {.empty = true, .limit2line = row});
    if (filled == 0) return;
    view_.playSound("sfx_onfall", kSoundGapMs);
    grid_.updateView();
}

void ClearingPlay::playBeatSlot() {
    // An empty rhythm must leave here, since the modulo below would divide by zero.
    if (game_regen_rythm_.empty()) return;
    const Beat beat = game_regen_rythm_[regen_cc_++ % game_regen_rythm_.size()];
    if (beat != Beat::kNone) doRythmtickField(beat == Beat::kFinal);
}

void ClearingPlay::doRythmtickField(bool dofinal) {
    if (dofinal) highlightTurns();
    view_.onBeat(dofinal);
}

void ClearingPlay::highlightTurns() {
    // Hints cover one kind per final beat, that of a random cell, but `has_move` looks at all
    // kinds. A beat may thus show nothing although moves exist.
    const int shown_kind = grid_.cellGet(randomPosition(grid_))->cell_id;
    bool has_move = false;
    for (const std::vector<FieldCell>& row : grid_.field_cells) {
        for (const FieldCell& cell : row) {
            if (!isPlayable(grid_, cell.pos())) continue;
            has_move = true;
            if (cell.cell_id == shown_kind) view_.onHint(cell);
        }
    }
    if (!has_move && zunTimeUtil::spanCheckElapsed("hihi_bo1_regen2", kPairingGapMs, false)) makeSomePairs();
}

void ClearingPlay::makeSomePairs() {
    for (int i = 0; i < kPairingTries; ++i) {
        const GridPos pos = randomPosition(grid_);
        const GridPos model = pos + randomDirection();
        // The neighbour may lie off the grid, so it has to pass isPlainAtRest() before its cell is
        // read. Only the kind is copied; a topper on the changed cell stays.
        if (isPlainAtRest(grid_, pos) && isPlainAtRest(grid_, model) && grid_.cellGet(model)->tops_id == 0)
            grid_.cellGet(pos)->cell_id = grid_.cellGet(model)->cell_id;
    }
    grid_.updateView();
}

}  // namespace apsis
