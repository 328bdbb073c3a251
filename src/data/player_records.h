// Unpacks the server's player records into the registry, and answers questions about them. Part of
// `GameDBv3`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

class TUser;

class PlayerRecords {
public:
    using Uids = std::vector<std::string>;

    static constexpr int TUSER_LOADLEVEL_NONE = 0;
    static constexpr int TUSER_LOADLEVEL_SHORT = 1;  // identity, money, progress and items
    static constexpr int TUSER_LOADLEVEL_FULL = 2;   // also the props and the diary
    static constexpr char USERDIAR_DELIMITER[] = "!###!";

    // A record older than the local copy is passed over, and so is another player's damaged one. A damaged
    // record of the current player changes nothing and throws a JsonError, which ends the list there. The
    // players in `skipParsingOn` are listed in the result but left as they are.

    // Gives the ids taken, each once, in the order of the list.
    static Uids parseUserList_Short(const Value& users_dicts, const Uids& skipParsingOn = {});
    // Null when the record was not taken.
    static TUser* parseUser_Full(const Value& user_dict);
    // Gives every id met, taken or not.
    static Uids parseUserList_Full(const Value& users_dicts, const Uids& skipParsingOn = {});

    static TUser* getCurrentUser();
    template <class User>
    static User* userOrCurrent(User* user) {
        return user ? user : getCurrentUser();
    }
    static bool isCurrentUser(const TUser* user);
    static bool isUserLoaded(const TUser* user, int forLevel = TUSER_LOADLEVEL_SHORT);

    static bool getUserIsPayer(const TUser* user);
    // The clan role: 0 outside a clan.
    static int getUserIsInClan(const TUser* user);
    // The day of the honour mark while it is fresh, else 0.
    static int getUserIsPochet(const TUser* user);

    // In the rest, a null `user` is the current player, and a time of 0 is now.

    static int getUserServerTs(const TUser* user = nullptr, int localts_sec = 0);
    static double getUserServerTsF(const TUser* user = nullptr, double localts_sec = 0);
    static int getUserLocalTs(const TUser* user, int serverts_sec = 0);

    static Value getUserArtfDatsField(const TUser* user, std::string_view field);

    // The running effects as {name: value}. A record given as `out_valid_ts` gets {name: seconds left}.
    static Value getUserTimedEffects(const TUser* user, Value out_valid_ts = {});

    // The experience at which a level begins; for a level past the table, the last one's.
    static int getExpByLevel(int level);
    static int getLevelByExp(double exp);
};

}  // namespace apsis
