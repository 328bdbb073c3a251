// Catalogue items in the middle of a battle: using the camouflage, and booking a gathered bonus.
#pragma once

#include <string>

#include "game/battle/battle_item_player.h"

namespace apsis {

// Uses up the camouflage that the capsule wears, for its effect. False when it could not be used.
bool activateCamouflage(BattleItemPlayer& me);

// The steps around the tap of an item during a battle, in the form of the shop's hooks. They always give
// true.
bool btlMagTapBefore(const std::string& artk_idd, const std::string& artf_idd,
                     const std::string& action_profile);
bool btlMagTapAfter(BattleItemPlayer& me, const std::string& artk_idd, const std::string& artf_idd,
                    const std::string& action_profile);

void bookGatheredBonus(const std::string& bonus_idd);

}  // namespace apsis
