// A grid of pieces on screen. It keeps the sprites in line with the ids, holds a cell busy while its piece
// moves, and maps touches to cells.
#pragma once

#include <functional>

#include "display/sprite.h"
#include "game/minigames/match3/match3_grid.h"

namespace apsis {

class Match3Field;

// The cell is null off the grid.
using CellTouch = std::function<void(GridPos pos, FieldCell* cell)>;

struct FieldCallbacks {
    CellTouch onMove;
    // The layer for a new piece, or null for the usual one.
    std::function<Ref<UISprite>(Match3Field& widget, FieldCell& cell)> onNewCell;
    CellTouch onTap;
};

class Match3Field : public UISprite, public Match3Grid {
public:
    explicit Match3Field(const GridDescription& ovl, FieldCallbacks clbs = {});

    // Starts listening to touches. Callbacks that are given replace the earlier ones.
    void initInteractivity(const FieldCallbacks& clbs);
    // Divides toward zero, so up to a cell left of or above the grid still counts as its first column or row.
    GridPos cellPixels2Coord(int px, int py) const;

    using Match3Grid::updateView;
    // New pieces come in by `force_show_anim`.
    void updateView(Animation force_show_anim, const AnimationParams& params) override;
    void cellAddPendingAnim(FieldCell* cell, Animation animation, const AnimationParams& params) override;
    // Also locks the cell for as long as the animation takes.
    void applyCellSpriteAnimation(FieldCell& cell, const Ref<UISprite>& spr, Animation animation,
                                  const AnimationParams& params);

    void dispose() override;

    FieldCallbacks callbacks;
    // From the bottom up.
    Ref<UISprite> field_bg;
    Ref<UISprite> field_layer_btms;
    Ref<UISprite> field_layer_cell1, field_layer_cell2, field_layer_cell3, field_layer_cell4,
        field_layer_cell5;
    Ref<UISprite> field_layer_cell_top;
    Ref<UISprite> field_layer_effs;
    Ref<UISprite> field_layer_effs2;

    Ref<UISprite> field_touchbase;
    Point cell_lt_pos;     // The centre of the first cell.
    Point last_mouse_pos;  // In the touch base.
    FieldCell* last_mouse_cell = nullptr;

private:
    void settleSprite(FieldCell& cell) override;
    void dropSprites(FieldCell& cell) override;

    void onTouch(const TouchEvent& event);
    void dropStaleSprites(FieldCell& cell);
    void drawPiece(FieldCell& cell, Animation animation, const AnimationParams& params);
    void drawTopper(FieldCell& cell);
    void runPendingAnimation(FieldCell& cell);
    void revealLater(FieldCell& cell, const Ref<UISprite>& spr);

    bool is_down_ = false;
    std::optional<Rect> touch_bounds_;
};

}  // namespace apsis
