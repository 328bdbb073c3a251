// The ships that cross the city's sky.
#pragma once

#include "base/value.h"

namespace apsis {

class UISprite;

// Half of the time, sends a random one of these catalogue items across the picture, at whose end it is gone.
void launchShip(const Ref<UISprite>& sky, const Value& ship_ids);

}  // namespace apsis
