// Sprites that both mini-games put on their boards. All pivot on their centres.
#pragma once

#include <string_view>

#include "display/sprite.h"

namespace apsis {

// A missing picture gives a warning and an empty sprite.
Ref<UISprite> centredPicture(std::string_view picture, Point at = {}, double scale = 1);
// The turning sign of a blocked cell.
Ref<UISprite> createBlockerMark();

}  // namespace apsis
