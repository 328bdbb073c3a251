// The styles that the shop, the bank and the fitting room have in common.
#pragma once

#include "base/placement.h"
#include "game/widgets/artk_icon.h"

namespace apsis::shop_looks {

inline constexpr char kCardBackground[] = "bg_mehan_cs30_t30#200.200";
// A button with an icon at its left, past which its label moves.
inline constexpr char kActionButton[] = "defbt_reserch";
inline constexpr double kIconButtonLabelShift = 20;

inline constexpr double kSlideFromY = -600;
// A price beside a button's right edge; the button's label moves left to make room.
inline constexpr Placement kPriceMarkPlace = {1, 0.5, 8, 0, 0, 0.5};
// Of an item's picture in its slot.
inline constexpr IconOffset kIconOffset = {0, 15, 0.9};

}  // namespace apsis::shop_looks
