/*
 * Draws a grid of ids as sprites and turns touches into grid positions. The constructor fixes the
 * pixel centre of each cell and stacks the layers. From then on the grid's logic changes ids, and
 * updateView compares them with what each sprite was made for, drops the stale ones, builds the
 * missing ones and plays what was queued. A fill therefore shows after the next updateView, while
 * swaps and collects reach the sprites at once through settleSprite and dropSprites.
 */
#include "game/minigames/match3/match3_field.h"

#include "anim/basic_anims.h"
#include "base/number.h"
#include "display/plain_images.h"
#include "display/stage_gpu_util.h"
#include "game/minigames/board_pictures.h"
#include "ui/button.h"

namespace apsis {
namespace {

// What a piece's or a topper's sprite was made for.
struct Shown {
    int cell_id = 0;
    int tops_id = 0;
};

// Attached to the piece's sprite, not to the cell, so it follows the piece through a later swap.
struct PendingAnimation {
    Match3Grid::Animation kind = Match3Grid::ANIM_NONE;
    Match3Grid::AnimationParams params;
};

// An id beyond the list gives null, while a negative one isn't caught; both callers pass ids above
// 0.
Ref<UISprite> pictureOf(const std::vector<std::string>& pictures, int id) {
    return id < std::ssize(pictures) ? centredPicture(pictures[id]) : nullptr;
}

}  // namespace

Match3Field::Match3Field(const GridDescription& ovl, FieldCallbacks clbs)
    : UISprite("Match3Field"), Match3Grid(ovl), callbacks(std::move(clbs)) {
    const Point grid(ovl.field_ww * ovl.cell_ww, ovl.field_hh * ovl.cell_hh);
    if (!ovl.refpics.field_bg.empty()) field_bg = wrapAround(ovl.refpics.field_bg);
    // The widget's size and its touch area come from the background, so there has to be one even
    // without a picture.
    if (!field_bg) field_bg = wrapAroundImage(PlainImages::constructEmptyImage(grid.x, grid.y));
    addChild(field_bg);
    freezeDimensions(field_bg->ww(), field_bg->hh());

    // A 320 px grid on a 400 px background starts at 40, so with 40 px cells the first centre is
    // at 60.
    const Point corner = (Point(ww(), hh()) - grid) / 2;
    for (std::vector<FieldCell>& row : field_cells) {
        for (FieldCell& cell : row) {
            cell.spr_x = toInt(corner.x + (cell.cell_x + 0.5) * ovl.cell_ww);
            cell.spr_y = toInt(corner.y + (cell.cell_y + 0.5) * ovl.cell_hh);
        }
    }
    if (const FieldCell* first = cellGet({0, 0})) cell_lt_pos = Point(first->spr_x, first->spr_y);

    for (Ref<UISprite>* layer :
         {&field_layer_btms, &field_layer_cell1, &field_layer_cell2, &field_layer_cell3, &field_layer_cell4,
          &field_layer_cell5, &field_layer_cell_top, &field_layer_effs, &field_layer_effs2}) {
        *layer = create();
        (*layer)->freezeDimensions(ww(), hh());
        addChild(*layer);
    }
}

void Match3Field::initInteractivity(const FieldCallbacks& clbs) {
    if (clbs.onMove) callbacks.onMove = clbs.onMove;
    if (clbs.onNewCell) callbacks.onNewCell = clbs.onNewCell;
    if (clbs.onTap) callbacks.onTap = clbs.onTap;
    field_touchbase = field_bg;
    zunStageGpuUtil::makeTouchable(field_touchbase, true, true);
    UIButton::makeTouchableOnStage(field_touchbase);
    field_touchbase->touched.connect(whileAlive(this, &Match3Field::onTouch));
}

void Match3Field::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Leave) return;
    if (event.phase == TouchPhase::Begin) is_down_ = true;
    // An End that follows a Begin is a tap, and the flag is cleared even if the touch ends outside
    // the bounds. Other phases, and an End without a Begin, go to onMove.
    const bool is_tap = event.phase == TouchPhase::End && std::exchange(is_down_, false);

    if (!touch_bounds_) touch_bounds_ = field_touchbase->boundsIn(nullptr);
    if (!touch_bounds_->contains(event.position)) return;
    last_mouse_pos = event.position - touch_bounds_->topLeft();
    const GridPos pos = cellPixels2Coord(toInt(last_mouse_pos.x), toInt(last_mouse_pos.y));
    last_mouse_cell = cellGet(pos);
    // Works on a copy, so the callback may replace or clear the field's callbacks while it runs.
    if (const CellTouch callback = is_tap ? callbacks.onTap : callbacks.onMove)
        callback(pos, last_mouse_cell);
}

// The half cell moves the origin from the first centre to the grid's edge. With a first centre of
// 60 and 40 px cells, 79 gives 39 / 40, column 0, and 80 gives 40 / 40, column 1.
GridPos Match3Field::cellPixels2Coord(int px, int py) const {
    const double width = field_description.cell_ww;
    const double height = field_description.cell_hh;
    return {toInt((px - cell_lt_pos.x + width / 2) / width),
            toInt((py - cell_lt_pos.y + height / 2) / height)};
}

void Match3Field::updateView(Animation force_show_anim, const AnimationParams& params) {
    for (std::vector<FieldCell>& row : field_cells) {
        for (FieldCell& cell : row) {
            dropStaleSprites(cell);
            if (cell.cell_id > 0 && !cell.cell_spr) drawPiece(cell, force_show_anim, params);
            // The topper hangs on the piece's sprite and the queued animation is stored there, so
            // without that sprite both steps below must be skipped.
            if (!cell.cell_spr) continue;
            if (cell.tops_id > 0 && !cell.tops_spr) drawTopper(cell);
            runPendingAnimation(cell);
        }
    }
}

void Match3Field::dropStaleSprites(FieldCell& cell) {
    if (cell.cell_spr && cell.cell_spr->attachment<Shown>().cell_id != cell.cell_id) return dropSprites(cell);
    // onCollect may take the piece's sprite and leave the topper's, hence the test for a missing
    // piece.
    if (cell.tops_spr && (!cell.cell_spr || cell.tops_spr->attachment<Shown>().tops_id != cell.tops_id))
        applyCellSpriteAnimation(cell, std::exchange(cell.tops_spr, nullptr), ANIM_DEF_HIDE_TOPS, {});
}

void Match3Field::dropSprites(FieldCell& cell) {
    applyCellSpriteAnimation(cell, std::exchange(cell.tops_spr, nullptr), ANIM_DEF_HIDE_TOPS, {});
    applyCellSpriteAnimation(cell, std::exchange(cell.cell_spr, nullptr), ANIM_DEF_HIDE, {});
}

void Match3Field::drawPiece(FieldCell& cell, Animation animation, const AnimationParams& params) {
    cell.cell_spr = pictureOf(field_description.refpics.cells, cell.cell_id);
    if (!cell.cell_spr) return;
    // Without this the next updateView would find id 0 here and drop the new sprite.
    cell.cell_spr->attachment<Shown>().cell_id = cell.cell_id;
    const Ref<UISprite> layer = callbacks.onNewCell ? callbacks.onNewCell(*this, cell) : nullptr;
    (layer ? layer : field_layer_cell1)->addChild(cell.cell_spr);
    cell.cell_spr->setPosition(cell.spr_x, cell.spr_y);
    applyCellSpriteAnimation(cell, cell.cell_spr, animation, params);
}

void Match3Field::drawTopper(FieldCell& cell) {
    cell.tops_spr = pictureOf(field_description.refpics.toppers, cell.tops_id);
    if (!cell.tops_spr) return;
    cell.tops_spr->attachment<Shown>().tops_id = cell.tops_id;
    cell.tops_spr->setPosition(cell.cell_spr->pivotX(), cell.cell_spr->pivotY());
    cell.cell_spr->addChild(cell.tops_spr);
    // This locks the cell, so an animation queued for the same pass is dropped unless it has
    // ignore_lock.
    applyCellSpriteAnimation(cell, cell.tops_spr, ANIM_DEF_SHOW_TOPS, {});
}

void Match3Field::cellAddPendingAnim(FieldCell* cell, Animation animation, const AnimationParams& params) {
    if (cell && cell->cell_spr) cell->cell_spr->attachment<PendingAnimation>() = {animation, params};
}

void Match3Field::runPendingAnimation(FieldCell& cell) {
    // Taken out before the checks, so a refused animation isn't tried again.
    const PendingAnimation pending = std::exchange(cell.cell_spr->attachment<PendingAnimation>(), {});
    if (pending.kind != ANIM_NONE && (pending.params.ignore_lock || !cellIsLocked(&cell)))
        applyCellSpriteAnimation(cell, cell.cell_spr, pending.kind, pending.params);
}

void Match3Field::settleSprite(FieldCell& cell) {
    if (!cell.cell_spr) return;
    // A motion still running would go on shifting the sprite away from its new place.
    BasicAnims::removeAnims(cell.cell_spr);
    cell.cell_spr->setPosition(cell.spr_x, cell.spr_y);
}

void Match3Field::dispose() {
    callbacks = {};
    onCollect = nullptr;
    UISprite::dispose();
}

}  // namespace apsis
