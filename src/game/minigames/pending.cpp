/*
 * Gives `BoBattle1::realizeBonuses` an empty body: calling it changes nothing.
 */
#include "game/minigames/bo_battle1.h"

namespace apsis {

void BoBattle1::realizeBonuses() {}

}  // namespace apsis
