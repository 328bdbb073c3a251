/*
 * Decides whether a player may bear a nick, ruling out markup before it looks for other holders
 * and for the nick in the chat.
 */
#include "server/api/nicks.h"

#include <algorithm>

#include "server/store/name_keys.h"
#include "server/world.h"

namespace apsis::server {

bool isNickTaken(World& world, const Player& player, std::string_view nick) {
    // A nick without a key counts as free and skips both searches.
    if (nameKeys(nick).by_case.empty()) return false;
    const std::vector<std::string> holders = world.players.holdersOfNick(nick);
    // The player's own uid is passed over, so keeping one's nick is allowed.
    const bool is_held =
        std::ranges::any_of(holders, [&](const std::string& uid) { return uid != player.uid; });
    return is_held || world.chat.isNickShown(nick, player);
}

void requireUsableNick(World& world, const Player& player, std::string_view nick) {
    require(!holdsMarkup(nick) && !holdsHiddenCharacters(nick), ErrorCode::kNickMarkup,
            "the nick holds markup or what shows nothing");
    require(!isNickTaken(world, player, nick), ErrorCode::kNickTaken, "another player has this nick");
}

}  // namespace apsis::server
