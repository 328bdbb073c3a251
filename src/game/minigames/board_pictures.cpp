/*
 * Makes the sprites of the boards, centred on the point they are given.
 */
#include "game/minigames/board_pictures.h"

#include "anim/basic_anims.h"

namespace apsis {
namespace {

constexpr double kBlockerTurnSeconds = 2;
constexpr double kBlockerMarkScale = 0.6;

}  // namespace

Ref<UISprite> centredPicture(std::string_view picture, Point at, double scale) {
    Ref<UISprite> sprite = UISprite::wrapAround(picture, 0, 0, 0.5, 0.5);
    // The empty sprite stands in for the missing picture, so callers can place it, scale it and
    // add children without a null test.
    if (!sprite) sprite = UISprite::create();
    sprite->setPosition(at);
    sprite->setScale(scale);
    return sprite;
}

Ref<UISprite> createBlockerMark() {
    const Ref<UISprite> mark = centredPicture("dot_drag1", {}, kBlockerMarkScale);
    // One turn takes two seconds.
    BasicAnims::decorateWithRotation(mark, kBlockerTurnSeconds);
    return mark;
}

}  // namespace apsis
