// The crystal-clearing game.
#pragma once

#include "display/sprite.h"

namespace apsis {

class BoBattle1 : public UISprite {
public:
    // Grants the bonus items that have been won since the last call.
    static void realizeBonuses();
};

}  // namespace apsis
