/*
 * Draws a duel as a grid of tappable tiles and redraws only what has changed. Each tile remembers
 * the cell it last showed, and show() compares that with the duel's present state, so it must be
 * called after every turn. The constructor ends with such a call: fresh tiles hold no colour and
 * no owner, so every picture and each owned cell's emblem gets drawn. Colour pictures hang on
 * their tile, whereas emblems hang on the board itself.
 */
#include "game/minigames/duel/duel_board.h"

#include "anim/basic_anims.h"
#include "core/array_util.h"
#include "display/plain_images.h"
#include "game/minigames/board_pictures.h"
#include "ui/button.h"

namespace apsis {
namespace {

// Only the eight colours are shuffled. The blocker's picture is added afterwards, so that it stays
// at index kBlocker.
std::vector<std::string> drawPictures() {
    std::vector<std::string> pictures;
    for (int i = 1; i <= FloodDuel::kMostColors; ++i) pictures.push_back("cells" + std::to_string(i));
    pictures = zunArrayUtil::getRandomized(std::move(pictures));
    pictures.push_back("cellt_blok");
    return pictures;
}

}  // namespace

// The list is made on the first call and shared by all boards. A colour outside it, such as
// kNoColor, makes at() throw.
const std::string& DuelBoard::pictureOf(int color) {
    static const std::vector<std::string> cell_refpics = drawPictures();
    return cell_refpics.at(color);
}

const char* DuelBoard::emblemOf(FloodDuel::Side side) {
    return side == FloodDuel::kPlayer ? "minig2_virus" : "minig2_protect";
}

DuelBoard::DuelBoard(const FloodDuel& duel, const std::function<void(GridPos)>& on_tap)
    : UISprite("DuelBoard"),
      cell_width_(fld_ww / duel.settings().ww),
      cell_height_(fld_hh / duel.settings().hh) {
    // Cells of whole pixels leave what does not divide at the field's right and bottom.
    const Point first = Point(cell_width_ - fld_ww, cell_height_ - fld_hh) / 2;
    for (int y = 0; y < duel.settings().hh; ++y) {
        for (int x = 0; x < duel.settings().ww; ++x) {
            const GridPos pos = {x, y};
            const Ref<UISprite> base =
                wrapAroundImage(PlainImages::constructEmptyImage(cell_width_, cell_height_), 0, 0, 0.5, 0.5);
            base->setPosition(first + Point(x * cell_width_, y * cell_height_));
            // The callback is copied into each tile's handler, as the constructor's reference may
            // be gone when a tap comes.
            UIButton::addOnTap(base, [on_tap, pos] { on_tap(pos); }, {.actzoneAware = false});
            addChild(base);
            tiles_.push_back({.pos = pos, .base = base});
        }
    }
    show(duel, false);
}

void DuelBoard::show(const FloodDuel& duel, bool animated) {
    for (Tile& tile : tiles_) {
        const FloodDuel::Cell& cell = duel.cell(tile.pos);
        if (cell.color != tile.shown.color) showColor(tile, cell.color, animated);
        if (cell.owner != tile.shown.owner) showOwner(tile, cell.owner, animated);
        tile.shown = cell;
    }
}

// The holder keeps scale 1, for the effects to work on.
Ref<UISprite> DuelBoard::fitted(std::string_view picture, bool mirrored) const {
    const Ref<UISprite> holder = create();
    const Ref<UISprite> image = centredPicture(picture);
    // Stretches the picture from its 50 by 50 reference to the cell, so a 55-wide cell gives 1.1
    // across. A negative width mirrors it.
    image->setScale((mirrored ? -cell_width_ : cell_width_) / cell_refpics_ww,
                    cell_height_ / cell_refpics_ww);
    holder->addChild(image);
    return holder;
}

void DuelBoard::showColor(Tile& tile, int color, bool animated) {
    // The old picture is kept until the new one is in place, so the two can cross-fade. On the
    // first draw it is null.
    const Ref<UISprite> old = std::exchange(tile.picture, fitted(pictureOf(color), false));
    tile.picture->setPosition(tile.base->pivotX(), tile.base->pivotY());
    tile.base->addChild(tile.picture);
    if (color == FloodDuel::kBlocker) tile.picture->addChild(createBlockerMark());
    if (animated) {
        BasicAnims::unchildByAlpha(old);
        BasicAnims::showByAlpha(tile.picture);
    } else {
        unchild(old);
    }
}

void DuelBoard::showOwner(Tile& tile, FloodDuel::Side owner, bool animated) {
    unchild(std::exchange(tile.mark, nullptr));
    if (owner == FloodDuel::kNobody) return;
    tile.mark = fitted(emblemOf(owner), owner == FloodDuel::kAi);
    tile.mark->setPosition(tile.base->position());
    // Added to the board rather than to the tile, where the next colour picture would be laid over
    // it.
    addChild(tile.mark);
    if (animated) BasicAnims::showByPopOut(tile.mark);
}

}  // namespace apsis
