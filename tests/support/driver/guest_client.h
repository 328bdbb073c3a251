// The second of two clients, as its own process sees it.
#pragma once

#include "support/game_driver.h"

namespace apsis {

// Plays a tick whenever the host passes the turn over that socket, and ends the process when the host has
// gone. The exit status tells whether the test has failed here.
[[noreturn]] void runGuestClient(int descriptor, GameOptions options);

}  // namespace apsis
