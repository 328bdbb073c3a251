// The current player, their friends and the top list, and the requests that keep those records fresh.
// Part of `Core`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interfaces.h"
#include "data/user.h"

namespace apsis {

class SessionPlayers {
public:
    // Null until the login starts, and blank until it is sent.
    static inline Ref<TUser> currentUser;
    // The friends who play, and then the player.
    static inline std::vector<std::string> currentUserFriendsRefnicks;
    // Whether the host listed any friend who plays.
    static inline bool currentUserFriendsPresent = false;
    // The ids of the last top list, best first; none until one has arrived.
    static inline std::optional<std::vector<std::string>> ratings_list;
    // The visits that wait for their record.
    static inline int jump2friendPrl = 0;

    static TUser* getCurrentUser() { return currentUser.get(); }
    // The current player's `ref_nick`; empty before the login.
    static std::string currentUid();
    static bool isCurrentUser(const TUser* user);
    // The player counts as their own friend.
    static bool isFriendOfCurrentUser(const TUser* user);
    // The friend list without `user`, joined with commas.
    static std::string getFriendUidsOfCurrentUser(const TUser* user);

    // Broadcasts EVNT_USER_FRENDSUPDATED {mode: 1}.
    static void requestUserRatings(std::function<void()> onOk = {});
    // False when there is nobody to ask for. The answer runs `customFunctor` or, without one, broadcasts
    // EVNT_USER_FRENDSUPDATED {mode: 2}.
    static bool requestFriendsList(std::function<void()> customFunctor = {});
    // Reloads `user`, by default the current player, and broadcasts EVNT_USER_INFOUPDATED. `afterError`
    // follows the error dialog.
    static void requestUserUpdates(std::function<void(TUser* user)> onOk = {}, TUser* user = nullptr,
                                   bool allowcache = true, bool getfull = false,
                                   AnswerHandler afterError = {});

    // Opens a player's building site, after reloading their record if that is older than a minute.
    static void jump2friend(std::string_view uid);

    // "<title='nick'><uid='id'><src='picture'>": how ladder entries and parcels name their player.
    static std::string userTagText(TUser* user);

    // The session's ten-second tick, which keeps the chat presence fresh. `forced` has no effect.
    static void pingCommons(TUser* user = nullptr, bool forced = false);
};

}  // namespace apsis
