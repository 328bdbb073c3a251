// What a chat line tells others of its sender, beyond the nick that the server gives it: the flags that
// name the sender of a duel, and the text of a notice, which clients show without any nick.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

class World;
struct Player;

// The flags with the sender's own nick in a duel's, and the sender's own corporation on its pictures, as a
// client reads them. Refuses a duel that names another player's channel as its sender.
std::string flagsOfSender(const World& world, const Player& sender, std::string_view flags);
// The text with its tags shown as text when it is a notice, so that it cannot pass for a line of another
// player. The game's own notices hold none.
std::string textOfSender(std::string_view flags, std::string_view text);

}  // namespace apsis::server
