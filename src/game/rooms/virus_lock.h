// A virus on the player's buildings shuts the shop, the crystal sale and other services until it is cured.
#pragma once

#include <string>

namespace apsis {

// True when the current player has a virus. It is then counted under `stat_page`, and a page offers the cure.
bool warnVirusLock(const std::string& stat_page);

}  // namespace apsis
