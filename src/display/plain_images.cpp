/*
 * Makes images of one colour by tinting a single shared white texture, and places them under or
 * over a sprite's children. The helpers settle size and opacity first, and the public methods then
 * set the tint. The marking methods return the image they added, so that a caller can change or
 * remove it, and null when there is no sprite.
 */
#include "display/plain_images.h"

#include <algorithm>

#include "assets/asset_man.h"
#include "core/string_util.h"

namespace apsis {

namespace {

constexpr int kMinMarkSide = 10;

// Every colour is a tint of this one, which is drawn as a plain fill. Never destroyed, since the GPU is gone
// by the time of the statics.
const Ref<Texture>& whiteTexture() {
    static const auto& texture = *new Ref<Texture>(Texture::plainWhite());
    return texture;
}

// Each side is settled by itself: a ww of 50 with an hh of -1 gives a width of 50 and the
// texture's own height.
Ref<Image> sizedImage(const Ref<Texture>& texture, double alpha, double ww, double hh) {
    const Ref<Image> image = make<Image>(texture);
    image->resize(ww > 0 ? ww : image->size().x, hh > 0 ? hh : image->size().y);
    image->setAlpha(alpha);
    return image;
}

Ref<Image> putUnder(const Ref<UISprite>& sprite, const Ref<Image>& backing) {
    if (!sprite) return nullptr;
    // The lower limit also catches negative sizes: a mirrored sprite whose ww() is -80 gets a
    // backing 10 wide.
    backing->resize(std::max(sprite->ww(), kMinMarkSide), std::max(sprite->hh(), kMinMarkSide));
    sprite->addChildAt(backing, 0);
    return backing;
}

}  // namespace

Ref<Image> PlainImages::constructColoredImage(Color argb, double ww, double hh) {
    // The colour is split in two: its alpha becomes the image's opacity, and the mask below leaves
    // the rest as the tint. For 0x77000000 that is a black tint with the opacity of 0x77.
    const Ref<Image> image = sizedImage(whiteTexture(), channelShare(alphaOf(argb)), ww, hh);
    image->setColor(argb & kWhite);
    return image;
}

Ref<Image> PlainImages::constructBlackImage(double alpha, double ww, double hh) {
    const Ref<Image> image = sizedImage(whiteTexture(), alpha, ww, hh);
    image->setColor(kBlack);
    return image;
}

Ref<Image> PlainImages::constructEmptyImage(double ww, double hh) {
    return sizedImage(zunAssetMan::requireTexture("amust_empty"), 1, ww, hh);
}

Ref<Image> PlainImages::constructGeneratedImage(std::string_view name, Point size) {
    const Color argb = zunStringUtil::hex2color(zunAssetMan::assetNameExtractWiths(name, "color"), 0, true);
    return constructColoredImage(argb, size.x, size.y);
}

Ref<Image> PlainImages::markSprite(const Ref<UISprite>& sprite, double alpha) {
    return putUnder(sprite, constructBlackImage(alpha));
}

Ref<Image> PlainImages::markSpriteColored(const Ref<UISprite>& sprite, Color argb) {
    return putUnder(sprite, constructColoredImage(argb));
}

// Despite its name, rad is the full side of a square, not a distance from its middle: a rad of 10
// at (5, 5) covers 5 to 15 both ways.
Ref<Image> PlainImages::markPoint(const Ref<UISprite>& sprite, double x, double y, Color argb, double rad) {
    return markWHArea(sprite, x, y, rad, rad, argb);
}

Ref<Image> PlainImages::markWHArea(const Ref<UISprite>& sprite, double x, double y, double w, double h,
                                   Color argb) {
    if (!sprite) return nullptr;
    const Ref<Image> mark = constructColoredImage(argb, w, h);
    mark->setPosition(x, y);
    // Goes on top of the children present now; those added later cover the mark.
    sprite->addChild(mark);
    return mark;
}

}  // namespace apsis
