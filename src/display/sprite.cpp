// A sprite's construction, size and placement.

#include "display/sprite.h"

#include "assets/asset_man.h"
#include "base/number.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/diagnostics.h"
#include "core/time_util.h"
#include "core/zun.h"
#include "display/align_util.h"
#include "display/plain_images.h"

namespace apsis {

namespace {

// Remembers the unseen child of the last freeze, so that the next one can replace it.
struct SizePlaceholder {
    Ref<Image> image;
};

}  // namespace

UISprite::UISprite(std::string debug_name) : spr_dbgname(std::move(debug_name)) {
    setTouchable(false);
}

UISprite::~UISprite() = default;

Ref<UISprite> UISprite::wrapAround(std::string_view asset, double x, double y, double xfrac, double yfrac) {
    Ref<Image> image;
    // A generator name is recognised first and never looked up as a texture; its size and colour
    // are read from the name itself.
    if (apsis::contains(asset, zunConfigs::MODULES.zunAssetMan.protocol_generator)) {
        image = PlainImages::constructGeneratedImage(asset, zunAssetMan::assetNameExtractSize(asset));
    } else if (const Ref<Texture> texture = zunAssetMan::assetTexture(asset)) {
        image = make<Image>(texture);
    } else {
        zunMixins::WARN("UISprite: wrapAround: no asset " + nameOrUnknown(asset));
        return nullptr;
    }
    const Ref<UISprite> sprite = wrapAroundImage(image, x, y, xfrac, yfrac);
    sprite->spr_dbgname = asset;
    return sprite;
}

Ref<UISprite> UISprite::wrapAroundImage(const Ref<Image>& image, double x, double y, double xfrac,
                                        double yfrac) {
    const Ref<UISprite> sprite = wrapAroundSprite(image, x, y, xfrac, yfrac);
    // Makes the image the main picture, which makeCopyFrom reads and finalize disposes.
    sprite->inner_image = image;
    return sprite;
}

Ref<UISprite> UISprite::wrapAroundSprite(const Ref<Node>& node, double x, double y, double xfrac,
                                         double yfrac) {
    const Ref<UISprite> wrapper = create();
    // Without a node the result is an empty sprite, not null, so callers can go on using it.
    if (!node) return wrapper;
    node->setPosition(x, y);
    wrapper->addChild(node);
    if (xfrac != 0 || yfrac != 0) {
        const Ref<UISprite> sprite = node.as<UISprite>();
        // A sprite counts with its logical size, so a frozen size decides the pivot; other nodes
        // count with their drawn size. Content 100 wide with an xfrac of 0.5 puts the pivot at 50,
        // measured from the wrapper's origin whatever x is.
        const Point size = sprite ? Point(sprite->ww(), sprite->hh()) : Point(node->width(), node->height());
        wrapper->setPivot(xfrac * size.x, yfrac * size.y);
    }
    return wrapper;
}

Ref<UISprite> UISprite::makeCopyFrom(const Ref<UISprite>& source) {
    if (!source) return nullptr;
    Ref<UISprite> copy = create();
    if (const Ref<Image>& picture = source->inner_image) {
        const Ref<Image> image = make<Image>(picture->texture());
        image->setColor(picture->color());
        // Replaces the empty sprite made above, so this has to come before the position, scale and
        // pivot are set. The new image uses the same texture and has the same tint.
        copy = wrapAroundImage(image, picture->x(), picture->y());
    }
    copy->setPosition(source->position());
    copy->setScale(source->scaleX(), source->scaleY());
    copy->setPivot(source->pivotX(), source->pivotY());
    copy->setRotation(source->rotation());
    return copy;
}

int UISprite::ww() const {
    // A frozen width of 100 gives 50 at a scale of 0.5 and -100 at a scale of -1. A frozen size of
    // 0 counts as none, and the drawn width is used.
    return toInt(frozen_ww_ > 0 ? frozen_ww_ * scaleX() : width());
}

int UISprite::hh() const {
    return toInt(frozen_hh_ > 0 ? frozen_hh_ * scaleY() : height());
}

void UISprite::freezeDimensions(double width, double height, bool withPlaceholder) {
    // Both sizes are stored before a placeholder is made, because markSprite reads them back
    // through ww() and hh(). Without withPlaceholder an earlier placeholder stays as it is.
    frozen_ww_ = toInt(width < 0 ? this->width() : width);
    frozen_hh_ = toInt(height < 0 ? this->height() : height);
    if (!withPlaceholder) return;

    // On the first freeze the image is null and nothing is removed. The attachment is fetched
    // again further down and not kept by reference, since making and removing nodes may run other
    // code.
    unchild(attachment<SizePlaceholder>().image);
    const Ref<Image> placeholder = PlainImages::markSprite(this, 0);
    placeholder->setVisible(false);
    attachment<SizePlaceholder>().image = placeholder;
}

void UISprite::addChildAligned(const Ref<UISprite>& child, double xfrac, double yfrac, double xoff,
                               double yoff, double pxfrac, double pyfrac) {
    addChildAlignedA(child, {xfrac, yfrac, xoff, yoff, pxfrac, pyfrac});
}

void UISprite::addChildAlignedA(const Ref<UISprite>& child, const Placement& at, double xoff2, double yoff2) {
    if (!child) return;
    // Placing comes before adding. Where this sprite has no frozen size, the child would otherwise
    // widen the drawn bounds that it is being aligned to.
    moveChildAlignedA(child, at, xoff2, yoff2);
    addChild(child);
}

void UISprite::moveChildAlignedA(const Ref<UISprite>& child, const Placement& at, double xoff2,
                                 double yoff2) const {
    if (!child) return;
    // With fractions of 0.5, a child 50 wide in a sprite 200 wide lands at 100 - 25 = 75, plus
    // both x offsets. The sizes are read once, so a later change of either one needs another call.
    child->setPosition(zunAlignUtil::rectToRectPos(Rect(0, 0, child->ww(), child->hh()), at.pxfrac, at.pyfrac,
                                                   Rect(0, 0, ww(), hh()), at.xfrac, at.yfrac,
                                                   at.xoff + xoff2, at.yoff + yoff2));
}

int UISprite::center_x() const {
    // The edge comes from the drawn bounds, while the half added to it is of the logical size.
    return toInt(bounds().left() + ww() / 2.0);
}

int UISprite::center_y() const {
    return toInt(bounds().top() + hh() / 2.0);
}

double UISprite::rotation_abs() const {
    double sum = 0;
    // Starts at the parent, so a sprite without one gives 0.
    for (const Node* ancestor = parent(); ancestor; ancestor = ancestor->parent())
        sum += ancestor->rotation();
    return sum;
}

SpriteState UISprite::dumpState() const {
    return {.alpha = alpha(),
            .hh = hh(),
            .pivotX = pivotX(),
            .pivotY = pivotY(),
            .rotation = rotation(),
            .scaleX = scaleX(),
            .scaleY = scaleY(),
            .ts = zunTimeUtil::getTickMs(),
            .ww = ww(),
            .x = x(),
            .y = y()};
}

void UISprite::undumpState(const std::optional<SpriteState>& state) {
    // Without a state nothing changes, and a missing field keeps the sprite's present value. The
    // size is taken only when both of its sides are there.
    if (!state) return;
    setPosition(state->x.value_or(x()), state->y.value_or(y()));
    setScale(state->scaleX.value_or(scaleX()), state->scaleY.value_or(scaleY()));
    setRotation(state->rotation.value_or(rotation()));
    setAlpha(state->alpha.value_or(alpha()));
    if (state->ww && state->hh) freezeDimensions(*state->ww, *state->hh);
}

void UISprite::watchInst(std::string debug_name) {
    // One counter serves all sprites and is made by the first call; sprites that never come here
    // are not counted.
    static zunRefCounter live_sprites("UISprite", true);
    spr_dbgname = std::move(debug_name);
    live_sprites.watch(this);
}

std::string UISprite::toString() const {
    return "[UISprite: " + nameOrUnknown(spr_dbgname) + "]";
}

void* UISprite::attachmentAt(const void* key) const {
    for (const Attached& attached : attachments_) {
        // Keys are compared by address, and each attached type has a key of its own, so the
        // caller's cast back to that type is right.
        if (attached.key == key) return attached.object.get();
    }
    return nullptr;
}

void UISprite::dropAttachmentAt(const void* key) {
    std::erase_if(attachments_, [key](const Attached& attached) { return attached.key == key; });
}

std::string nameOrUnknown(std::string_view name) {
    return std::string(name.empty() ? "???" : name);
}

Placement placementFrom(const Value& list) {
    // An entry that is none or not a number falls back by itself: [0, 0.5, 10] sets xfrac, yfrac
    // and xoff and leaves the other three at their defaults.
    const auto read = [&](int index, double fallback) {
        return zun::isNone(list[index]) ? fallback : list[index].numberOr(fallback);
    };
    const Placement centred;
    return {read(0, centred.xfrac), read(1, centred.yfrac),  read(2, centred.xoff),
            read(3, centred.yoff),  read(4, centred.pxfrac), read(5, centred.pyfrac)};
}

}  // namespace apsis
