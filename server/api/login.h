// Registration, the day's bookkeeping and sessions.
#pragma once

#include <string_view>

#include "server/commands.h"
#include "server/hosts.h"

namespace apsis::server {

// A new player with the starting money and items.
Player& registerPlayer(World& world, const Identity& identity);

// The command "login". It starts a session, which ends the player's previous one.
Value logIn(World& world, const Identity& identity, const CommandData& command, std::string_view peer);

// The player whose latest session this is; throws a Refusal for any other.
Player& playerInSession(World& world, const Identity& identity, std::string_view session);

}  // namespace apsis::server
