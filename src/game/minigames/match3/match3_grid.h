// A grid of pieces with toppers on them: random fills, swaps, collects and the locks of moving pieces. It
// knows no rules of play and draws nothing; `Match3Field` adds the sprites.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/value.h"
#include "game/minigames/grid_pos.h"
#include "game/minigames/match3/constants_bo1.h"

namespace apsis {

class UISprite;

struct FieldCell {
    GridPos pos() const { return {cell_x, cell_y}; }

    // Of the piece; these travel with it.
    int cell_id = 0;
    int tops_id = 0;
    Ref<UISprite> cell_spr;
    Ref<UISprite> tops_spr;  // A child of `cell_spr`.
    Value anydata = Value::record();

    // Of the position.
    int cell_x = 0;
    int cell_y = 0;
    int spr_x = 0;  // The centre, in the widget.
    int spr_y = 0;
    std::int64_t ts_locked = 0;  // Busy until then, on the tick clock.
    Value fixed_anydata = Value::record();
};

struct FillOptions {
    bool empty = false;       // Only the empty cells.
    bool ignormaxin = false;  // Neither heed nor open the toppers' time gaps.
    std::optional<int> limit2line;
};

class Match3Grid {
public:
    enum Animation {
        ANIM_DEF_HIDE_TOPS = -2,
        ANIM_DEF_HIDE,
        ANIM_NONE,
        ANIM_INITIAL_SHOW,
        ANIM_DEF_SHOW_CELL,
        ANIM_DEF_SHOW_TOPS,
        ANIM_DEF_SWAP_SEMI,
        ANIM_DEF_SWAP_FROM,
        ANIM_DEF_FALL,
        ANIM_DEF_FALL2,
        ANIM_DEF_SHOW2,
    };
    static constexpr int ANIM_TS_NORM = 150;
    static constexpr int ANIM_TS_LONG = 300;

    struct AnimationParams {
        GridPos dir;               // Toward where the piece came from; for the nudge, where it tries to go.
        bool ignore_lock = false;  // A pending animation runs on a busy cell too.
        int mode = 0;              // ANIM_DEF_SHOW2 pulses with 1, and else grows in.
        int time = ANIM_TS_NORM;
    };

    // The description must outlive the grid.
    explicit Match3Grid(const GridDescription& ovl);
    virtual ~Match3Grid() = default;

    // Null outside the grid.
    FieldCell* cellGet(GridPos pos);
    const FieldCell* cellGet(GridPos pos) const;
    // True for null too.
    static bool cellIsLocked(const FieldCell* cell);

    // Gives the number of cells filled. A topper that a limit refuses is not drawn again.
    int randomizeCells(const std::vector<int>& allowed_cells, const std::vector<double>& probs_cell,
                       const std::vector<int>& allowed_tops, const std::vector<double>& probs_tops,
                       const FillOptions& ovl = {});
    // These two ignore locks. A swap is refused off the grid and for two empty cells.
    bool cellDoSwap(GridPos first, GridPos second, Animation force_anim = ANIM_DEF_SWAP_FROM);
    bool cellCollect(GridPos pos, const Value& params = {});

    // A grid without sprites has nothing to do here.
    virtual void updateView(Animation /*force_show_anim*/, const AnimationParams&) {}
    void updateView() { updateView(ANIM_DEF_SHOW_CELL, {}); }
    // For the next `updateView`, which runs only a piece's last one and drops that too if the cell is busy.
    virtual void cellAddPendingAnim(FieldCell*, Animation, const AnimationParams&) {}

    const GridDescription& field_description;
    std::vector<std::vector<FieldCell>> field_cells;  // By row, then by column.
    // Asked before a cell is emptied; false leaves it. It may take the sprites out of the cell.
    std::function<bool(FieldCell& cell, const Value& params)> onCollect;

protected:
    virtual void settleSprite(FieldCell&) {}
    virtual void dropSprites(FieldCell&) {}

private:
    bool admitTopper(int tops_id, bool ignormaxin);

    std::vector<int> tops_left_;
};

}  // namespace apsis
