// The player's picture in the corner of the corporation choice, with the button that uploads another.
#pragma once

#include "display/sprite.h"

namespace apsis {

class AvatarSlot : public UISprite {
public:
    AvatarSlot();

private:
    void showPicture();
    void askForPicture();

    Ref<UISprite> picture_;
};

}  // namespace apsis
