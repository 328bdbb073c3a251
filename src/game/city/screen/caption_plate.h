// The pale plate under a dark caption that reaches beyond its button's picture.
#pragma once

#include <string_view>

#include "ui/button.h"

namespace apsis {

// The plate takes taps for the button, which must have its action already. The button keeps its picture's
// size.
inline Ref<UISprite> addCaptionPlate(UIButton& button, std::string_view picture, const Placement& at) {
    if (button.bg_image) button.freezeDimensions(button.bg_image->ww(), button.bg_image->hh());
    const Ref<UISprite> plate = UISprite::wrapAround(picture);
    button.moveChildAlignedA(plate, at);
    button.addChildAt(plate, 0);
    UIButton::addOnTap(plate, button.getOnClick(), {.useHandCursor = true});
    return plate;
}

}  // namespace apsis
