// What follows from a tap: clears, shifts, blasts, new crystals and their count.
#include "core/mixins.h"
#include "core/time_util.h"
#include "game/minigames/clearing/clearing_play.h"

namespace apsis {
namespace {

constexpr int kFirstClearMs = 100;
constexpr int kGroupStepMs = 50;
constexpr int kBlastStepMs = 30;
constexpr int kShiftPulseMs = 500;
constexpr int kShiftMs = 650;
constexpr int kCrystalDelayMs = 100;
constexpr int kCrystalGrowthMs = 300;
constexpr double kMoveSoundGapMs = 10;

}  // namespace

// The beats are drawn from the member, as the parameter has been moved from by then. This relies
// on `game_hardness_` being declared before `game_regen_rythm_`. The grid's callback goes through
// whileAlive() because the grid is only referenced here and may outlive the play.
ClearingPlay::ClearingPlay(Match3Grid& grid, ClearingView& view, ClearingHardness hardness,
                           std::vector<ClearingGoal> goals)
    : grid_(grid),
      view_(view),
      game_hardness_(std::move(hardness)),
      goals_(std::move(goals)),
      game_regen_rythm_(drawBeats(game_hardness_.regen_ts)) {
    grid_.onCollect = whileAlive(
        this, [](ClearingPlay& play, FieldCell& cell, const Value&) { return play.onCollectCell(cell); });
}

// Lists the kinds still wanted. Two unmet goals for one kind list it twice, which doubles its
// chance of being picked for a mark. An empty list is what ends the game.
std::vector<int> ClearingPlay::game_omb_items() const {
    std::vector<int> kinds;
    for (const ClearingGoal& goal : goals_) {
        if (!goal.isMet()) kinds.push_back(goal.chip);
    }
    return kinds;
}

void ClearingPlay::interactOnTap(GridPos pos) {
    if (!acceptsMoves() || !isPlainAtRest(grid_, pos)) return;
    const std::vector<GroupMember> group = getSamecellFillPositions(grid_, pos);
    // A group of two or more is cleared; a lone piece shifts its line instead. Only one random
    // direction is tried, so a refusal does not mean that the other directions are closed.
    if (group.size() > 1) {
        clearGroup(group);
    } else if (!doCycleShift(pos, randomDirection())) {
        view_.onShiftRefused(*grid_.cellGet(pos));
        return view_.playSound("sfx_onfall", kMoveSoundGapMs);
    }
    view_.playSound("sfx_onswap", kMoveSoundGapMs);
}

void ClearingPlay::clearGroup(const std::vector<GroupMember>& group) {
    // Members go one after another: four of them are collected at 100, 150, 200 and 250 ms. The
    // fall is pushed back along with them, to 1250 ms at the earliest.
    int delay_ms = kFirstClearMs;
    for (const GroupMember& member : group) {
        later(delay_ms, [pos = member.pos](ClearingPlay& play) {
            // The cell was at rest when tapped but may have started to move since, so its lock is
            // tested again.
            if (Match3Grid::cellIsLocked(play.grid_.cellGet(pos))) return;
            play.grid_.cellCollect(pos);
            play.grid_.updateView();
        });
        awaitClear(delay_ms);
        delay_ms += kGroupStepMs;
    }
    grid_.updateView();
}

bool ClearingPlay::doCycleShift(GridPos center, GridPos dir) {
    const std::vector<GridPos> line = lineThrough(grid_, center, dir);
    // The whole line is checked before anything is touched, so a refused shift leaves the grid as
    // it was. One empty, blocked or moving cell is enough to refuse.
    for (std::size_t i = 0; i < line.size(); ++i) {
        const CellClass type = isCellFrozen(grid_, line[i]);
        const bool in_motion = Match3Grid::cellIsLocked(grid_.cellGet(line[i]));
        if (!in_motion && (type == CellClass::kPlain || type == CellClass::kCrystal)) continue;
        zunMixins::WARN("Skipped doCycleShift for ",
                        Value::list({center.x, center.y, i, Value::list({dir.x, dir.y}),
                                     static_cast<int>(type), in_motion}));
        return false;
    }

    view_.onShiftStarted(*grid_.cellGet(center), dir);
    for (const GridPos pos : line) {
        FieldCell* cell = grid_.cellGet(pos);
        grid_.cellAddPendingAnim(cell, Match3Grid::ANIM_DEF_SHOW2,
                                 {.ignore_lock = true, .mode = 1, .time = kShiftPulseMs});
        // The lock outlasts the 500 ms pulse and runs until rotateLine() is due, which keeps taps
        // and falls off the line meanwhile.
        cell->ts_locked = zunTimeUtil::getTickMs() + kShiftMs;
    }
    grid_.updateView();
    later(kShiftMs, [line, dir](ClearingPlay& play) { play.rotateLine(line, dir); });
    doUpdateBgplusch();
    return true;
}

void ClearingPlay::rotateLine(const std::vector<GridPos>& line, GridPos dir) {
    // Successive swaps carry the first piece to the far end and move the others one place towards
    // the start: A B C D becomes B A C D, then B C A D, then B C D A.
    for (std::size_t i = 1; i < line.size(); ++i)
        grid_.cellDoSwap(line[i], line[i - 1], Match3Grid::ANIM_NONE);
    for (const GridPos pos : line)
        grid_.cellAddPendingAnim(grid_.cellGet(pos), Match3Grid::ANIM_DEF_FALL, {.dir = dir});
    grid_.updateView();
}

bool ClearingPlay::onCollectCell(FieldCell& cell) {
    if (!acceptsMoves()) return false;
    if (cell.cell_id == 0) return true;
    // The topper acts before its piece is taken. With ice the call ends here: the ice is used up,
    // while the piece neither flies nor counts.
    if (cell.tops_id != 0) {
        view_.onTopperTaken(cell);
        if (!doCollectTopper(cell, cell.tops_id)) return false;
    }
    // The crystal needs an empty cell, so it grows a little later, once the piece has been
    // removed.
    if (plusMark(cell) != 0)
        later(kCrystalDelayMs, [pos = cell.pos()](ClearingPlay& play) { play.growCrystal(pos); });

    const int flight_ms = view_.onPieceTaken(cell);
    // The piece counts when its flight ends, not when it is taken. Its kind is copied now because
    // the cell will hold something else by then.
    later(flight_ms, [kind = cell.cell_id](ClearingPlay& play) {
        play.view_.playSound("sfx_onfall", kSoundGapMs);
        play.doCollectCell(kind);
    });
    awaitClear(flight_ms);
    return true;
}

bool ClearingPlay::doCollectTopper(FieldCell& cell, int tops_id) {
    if (onTopperActed) onTopperActed(tops_id);
    if (tops_id == ConstantsBO1::kIce) {
        cell.tops_id = 0;
        return false;
    }
    const std::vector<GridPos> offsets = blastOffsets(grid_, tops_id);
    if (offsets.empty()) return true;

    // Holds back the fall before the first strike, since the targets are fixed positions and a
    // fall in between would put other pieces there.
    awaitClear(0);
    int delay_ms = kFirstClearMs;
    for (const GridPos offset : offsets) {
        // Strikes follow at 100, 130, 160 ms and so on. Each collects its cell like a tap does, so
        // a topper that is hit can set off a blast of its own.
        later(delay_ms, [pos = cell.pos() + offset](ClearingPlay& play) { play.blastCell(pos); });
        delay_ms += kBlastStepMs;
    }
    view_.onBlast(cell, tops_id);
    return true;
}

// Unlike a tap, a blast takes pieces that are in motion too.
void ClearingPlay::blastCell(GridPos pos) {
    const CellClass type = isCellFrozen(grid_, pos);
    if (type == CellClass::kEmpty || type == CellClass::kBlocked) return;
    grid_.cellCollect(pos);
    // Needed for ice too, where onCollectCell() returns before its own call.
    awaitClear(0);
}

void ClearingPlay::growCrystal(GridPos pos) {
    FieldCell& cell = *grid_.cellGet(pos);
    // The mark's value is the kind that grows. If the cell is not empty, the mark stays for a
    // later clear.
    if (cell.cell_id == 0 && plusMark(cell) != 0) {
        cell.cell_id = plusMark(cell);
        setPlusMark(cell, 0);
        grid_.updateView(Match3Grid::ANIM_DEF_SHOW2, {.time = kCrystalGrowthMs});
        view_.onCrystalGrown(cell);
        awaitClear(0);
    }
    doUpdateBgplusch();
}

int ClearingPlay::doCollectCell(int cell_id) {
    // Pieces still in flight when the last goal is met land here and no longer count, so the view
    // hears of the end just once.
    if (game_isfinished_) return 0;
    int counted = 0;
    for (ClearingGoal& goal : goals_) {
        // One piece counts towards every goal for its kind.
        if (goal.chip != cell_id) continue;
        ++goal.current;
        ++counted;
        view_.onGoalCounted(goal);
    }
    game_isfinished_ = game_omb_items().empty();
    if (game_isfinished_) view_.allSloyrealCollected();
    return counted;
}

}  // namespace apsis
