// What a player may be called: a nick that holds nothing that the game's markup would read and nothing that
// shows nothing, and that a reader cannot take for anybody else's.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

class World;
struct Player;

// Whether another player holds the nick, or shows it in the chat.
bool isNickTaken(World& world, const Player& player, std::string_view nick);
// Refuses a nick with markup or hidden characters, or one that is taken.
void requireUsableNick(World& world, const Player& player, std::string_view nick);

}  // namespace apsis::server
