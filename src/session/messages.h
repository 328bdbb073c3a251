// What players get and send: news, diary messages, delayed notices and parcels. Part of `Core`.
#pragma once

#include <string_view>

#include "core/interfaces.h"

namespace apsis {

class TUser;

class Messages {
public:
    // Gives {news}. Each cluster ("global" when empty) is read once, and then answers inside the call.
    static void getNews(std::string_view cluster_id, AnswerHandler onOk);

    // Writes into a player's diary, and into our copy of it at once. `msg` and `sysmsg` are texts or null.
    static void sendFriendMessage(std::string_view frn_ref_nick, const Value& msg,
                                  const Value& sysmsg = nullptr);

    // Has the server notify the player two hours from now or later; at most every half hour unless forced,
    // and a call refused for a shorter delay uses up its half hour as well.
    static bool batchNotfForUser(const TUser* user, std::string_view type, int secsinfuture,
                                 bool forced = false);

    // Both show their own result, end with EVNT_USER_ARTFCHANGED and EVENTID_VITRIN, and refuse with false
    // while any command is pending.
    static bool pochtaReceive(int pochta_slot);
    static bool pochtaSend(std::string_view user_id_to, int artf_if_from, std::string_view message);
};

}  // namespace apsis
