// A building's dialog: who holds it and what it gives, or the actions that change that.
#pragma once

#include "game/rooms/buildst_room.h"

namespace apsis {

// A building that has no prize to tell of shows its actions on either page. `in_place` opens it without the
// pop.
void showBuildingDialog(BuildstRoom& room, const Value& building, BuildstRoom::Page page, bool in_place);

}  // namespace apsis
