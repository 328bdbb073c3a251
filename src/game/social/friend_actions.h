// What a player can do about other players from anywhere: visit, invite, and tell friends to come and play.
// Part of `UFriends`.
#pragma once

#include <optional>
#include <string>

#include "base/value.h"

namespace apsis {

class FriendActions {
public:
    // Starts the way to the player's building site, or gives false. An empty host is the own one.
    static bool visitFriendWithLoad(const std::string& uid, const std::string& uid_host = {});
    static void openInviteFriends(const std::optional<std::string>& message = {});
    // Without an answer, asks the page who is online, now and every five minutes. With one, notifies the
    // friends in it who are not playing.
    static void pingOnlineHostUsers(const Value& online_answer = {});
};

}  // namespace apsis
