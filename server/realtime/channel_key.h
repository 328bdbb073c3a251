// The credential of a player's real-time link. The login gives it to the client, which shows it when it
// subscribes and with every command; only its digest is kept, and the next login replaces it.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

struct Player;

// The field of the login's answer, of the subscription's query and of a command that carries it.
inline constexpr char kChannelKeyField[] = "rt_key";

std::string issueChannelKey(Player& player);
bool holdsChannelKey(const Player& player, std::string_view key);

}  // namespace apsis::server
