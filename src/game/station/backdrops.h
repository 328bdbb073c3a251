// The decorations of the space backgrounds: the player's station, whose lights blink and whose tenders bob,
// and the sun with its turning glows. The game parameters name their pictures. Part of `BattleFauna`.
#pragma once

#include "display/sprite.h"

namespace apsis {

class Backdrops {
public:
    // Both have their origin at the centre of the picture.
    static Ref<UISprite> createStancia(double scl = 1);
    static Ref<UISprite> createSol();

    // Freezes the background's size and puts the sun on its right edge and the station near its left one.
    static void addBgSolStanc(const Ref<UISprite>& bg_spr, bool withStanc = true);
};

}  // namespace apsis
