// The clan that holds a location, which is whichever has the location's place in the top list.
#pragma once

#include "base/value.h"
#include "game/city/locations.h"

namespace apsis {

// Its entry in the top list; missing when the list is shorter or has not been read.
Value holdingClan(const Location& location);
// A copy of its card that is safe in a text's macros; missing while the clan is not cached.
Value holdingClanCard(const Location& location);

}  // namespace apsis
