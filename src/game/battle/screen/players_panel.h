// The row of players at the top left of a battle, each with a picture, a health bar and badges.
#pragma once

#include "display/sprite.h"

namespace apsis {

class MainBattle;

// The participants find their entries by the tags "viewicon_" (the marks) and "viewiconDn_" (the picture).
Ref<UISprite> buildPlayersPanel(MainBattle& screen);

}  // namespace apsis
