// A game of crystal clearing in time, apart from its sprites. A tap clears a group of one colour, or turns
// the line of a lone cell; then pieces fall and new ones come. Crystals grow only where a marked cell is
// cleared.
//
// The moves are in play_moves.cpp, and what the clock does in play_clock.cpp. Every delayed step checks again
// what it needs, since the grid may have changed, and none outlives this object.
#pragma once

#include <cstdint>
#include <vector>

#include "core/functor.h"
#include "game/minigames/clearing/clearing_rules.h"
#include "game/minigames/clearing/clearing_view.h"

namespace apsis {

class ClearingPlay : public RefCounted {
public:
    // The grid and the view must outlive it.
    ClearingPlay(Match3Grid& grid, ClearingView& view, ClearingHardness hardness,
                 std::vector<ClearingGoal> goals);

    bool isFinished() const { return game_isfinished_; }
    bool acceptsMoves() const { return !game_isfinished_ && !view_.isCovered(); }
    const std::vector<ClearingGoal>& goals() const { return goals_; }
    // The crystal kinds that are still needed.
    std::vector<int> game_omb_items() const;

    void interactOnTap(GridPos pos);
    // Moves the whole line one step against `dir`. False when one of its cells cannot move.
    bool doCycleShift(GridPos center, GridPos dir);
    // Gives the number of goals that counted a piece of that kind.
    int doCollectCell(int cell_id);

    // Call it ten times a second.
    void stepClock();
    // May add one mark.
    void doUpdateBgplusch();
    void doFallAllField();
    void doRegenemtpsField();
    void doRythmtickField(bool dofinal);
    // Points out some moves, or makes some when there are none.
    void highlightTurns();

    // Hears of every topper that acts.
    std::function<void(int tops_id)> onTopperActed;

private:
    // When the next passes are due, on the tick clock; 0 for none. They carry over from game to game.
    struct Clock {
        static constexpr std::int64_t kWaveRunning = -1;

        std::int64_t ts_nextfall = 0;
        std::int64_t ts_nextnewgens = 0;
        std::int64_t ts_nextcycleshft = 0;  // The marks' refresh.
        int valid_regenid = 0;
    };
    static Clock clock_;

    static constexpr double kSoundGapMs = 100;

    static void postpone(std::int64_t& stamp, int ms_from_now);
    // Holds back the fall, and calls off the refill, until a clear that takes this long has settled.
    static void awaitClear(int ms);

    template <class Step>
    void later(double delay_ms, Step step) {
        zunFunctor::delayCall(delay_ms, whileAlive(this, std::move(step)));
    }

    void clearGroup(const std::vector<GroupMember>& group);
    void rotateLine(const std::vector<GridPos>& line, GridPos dir);
    bool onCollectCell(FieldCell& cell);
    bool doCollectTopper(FieldCell& cell, int tops_id);
    void blastCell(GridPos pos);
    void growCrystal(GridPos pos);

    void playBeatSlot();
    void fallInto(FieldCell& gap);
    void refillRow(int row, int wave);
    void makeSomePairs();

    Match3Grid& grid_;
    ClearingView& view_;
    const ClearingHardness game_hardness_;
    std::vector<ClearingGoal> goals_;
    const std::vector<Beat> game_regen_rythm_;
    std::size_t regen_cc_ = 0;
    bool game_isfinished_ = false;
};

}  // namespace apsis
