// The questions that a tile asks before it acts. OK leaves the question open: acting closes it.
#pragma once

#include "game/shop/magaz_options.h"

namespace apsis {

// Gets the tile, with the count that the player chose.
using OnConfirmed = std::function<void(const MagazSlot& tile)>;

// Buying or, for an owned item, selling. Asks how many when `most` is above 1.
void confirmDeal(const MagazSlot& tile, int most, const OnConfirmed& proceed);
void confirmUse(const MagazSlot& tile, const OnConfirmed& proceed);
void confirmUnblock(const MagazSlot& tile, const OnConfirmed& proceed);

}  // namespace apsis
