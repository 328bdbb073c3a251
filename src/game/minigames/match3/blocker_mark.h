// The turning sign by which both mini-games tell a blocked cell.
#pragma once

#include "anim/basic_anims.h"
#include "display/sprite.h"

namespace apsis {

// It pivots on its centre.
inline Ref<UISprite> createBlockerMark() {
    constexpr double kTurnSeconds = 2;
    constexpr double kScale = 0.6;
    const Ref<UISprite> mark = UISprite::wrapAround("dot_drag1", 0, 0, 0.5, 0.5);
    if (mark) mark->setScale(kScale);
    BasicAnims::decorateWithRotation(mark, kTurnSeconds);
    return mark;
}

}  // namespace apsis
