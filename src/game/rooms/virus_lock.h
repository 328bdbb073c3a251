// A virus on the player's buildings shuts the shop, the crystal sale and other services until it is cured.
#pragma once

#include <string>

namespace apsis {

// True when the current player has a virus. A page then offers the cure, and `stat_page`, if any, is hit.
bool warnVirusLock(const std::string& stat_page = {});

}  // namespace apsis
