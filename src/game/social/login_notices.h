// What greets a returning player, once a run: the daily bonus, the plea to invite friends, news and offers.
// Part of `UInfo`.
#pragma once

#include "base/value.h"

namespace apsis {

class TUser;

class LoginNotices {
public:
    // True when the chain ran now. A newcomer, a tutorial or the shutters put it off until a later call.
    static bool annoyOnLogin();

    static void annoyDailyBonus();
    // False where invitations are off.
    static bool annoyFriendInvite();
    // The first `force` items show even if they have been seen.
    static void annoyNews(int force = 0);
    static void annoyAkcios(bool forced = false);
    // Queues the unseen items of the news and the player's board. True when the server wrote any of them.
    static bool showUserRo(TUser* user, const Value& news, int force);
};

}  // namespace apsis
