// The still space backdrop of `PanelArt::initAbstra4`, drawn once into a picture of its own.
#include "assets/asset_man.h"
#include "game/station/panel_art.h"

namespace apsis {
namespace {

constexpr char kComposedName[] = "btl_bgo_x";

// Rows of the picture over itself, shifted by half its width.
void drawShiftedCopies(Bitmap& canvas, const Bitmap& space) {
    // The canvas is a clone of this same picture, so for a width of 400 the copies start at x =
    // 600, 200, -200 and -600. The middle two cover the canvas.
    const double step = space.width();
    for (double y = 0; y < canvas.height(); y += space.height()) {
        for (double x = canvas.width() + step / 2; x > -2 * step; x -= step) canvas.drawAt(space, x, y);
    }
}

void drawBehind(Bitmap& canvas, const Bitmap& dots, const UISprite& sprite, const UISprite& field) {
    const Point centre = sprite.boundsIn(&field).center();
    // The dots' centre goes to the origin first, so that they turn about themselves and not about
    // the canvas corner.
    canvas.draw(dots, Matrix::translation(-dots.width() / 2, -dots.height() / 2)
                          .then(Matrix::rotation(sprite.rotation()))
                          .then(Matrix::translation(centre.x, centre.y)));
}

}  // namespace

void PanelArt::initAbstra4(const Ref<UISprite>& field, const std::vector<Ref<UISprite>>& sprites, int) {
    const Ref<Bitmap> space = zunAssetMan::assetBitmap("space_bg");
    const Ref<Bitmap> dots = zunAssetMan::assetBitmap("btl_bgo_dots");
    if (!field || !space || !dots) return;

    const Ref<Bitmap> canvas = space->clone();
    drawShiftedCopies(*canvas, *space);
    for (const Ref<UISprite>& sprite : sprites) drawBehind(*canvas, *dots, *sprite, *field);

    // Each call uses the same name, so the texture of an earlier backdrop goes before the new
    // bitmap takes the name and a sprite is made from it.
    zunAssetMan::assetRemoveTexture(kComposedName);
    zunAssetMan::assetSetBitmapData(kComposedName, canvas);
    field->addChild(UISprite::wrapAround(kComposedName));
}

}  // namespace apsis
