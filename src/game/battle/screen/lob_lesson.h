// The lesson in which the opponent first hides behind a hill: an arrow shows where the pointer raises the
// shot's path over it, and a panel says how the path is raised by hand.
#pragma once

#include "base/ref.h"

namespace apsis {

class BattleItemPlayer;
class UISprite;

// For the rest of the turn, while the own shot would have to go over the ground to meet the nearest opponent.
// Nothing once that turn is over. An advice that the turn gave first keeps its place until the player has
// closed it or picked another weapon.
void teachLob(BattleItemPlayer& me, int turn, const Ref<UISprite>& advice = nullptr);

}  // namespace apsis
