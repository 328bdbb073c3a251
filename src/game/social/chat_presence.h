// Who is on the real-time service and what they have said: one store for the whole run, fed by the answers
// and pushes of the server. Part of `MenuChat`.
//
// A presence record is {ref_nick, host_id, di, rwc, nick, ppic, level, corp, inboy, killsir, kills1h, capsl,
// kamu, logins, clan}, to which the store adds `id`, `visible` and `uactive`. A message is {text, flags,
// nick, ref_nick, host_id}. Other players write both, so any field may hold anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "core/time_util.h"

namespace apsis {

class TUser;

struct ChatRoom {
    int id = 0;
    std::vector<Value> messages;  // newest first
};

class ChatPresence {
public:
    static constexpr int kGeneralRoom = 1;
    static constexpr int kBattleRoom = 2;
    static constexpr int MAX_MESSAGES = 30;
    static constexpr const char* CHAT_SMILE_PREF = "smile:";
    static constexpr const char* CHATBT_TAG = "chat_bt";

    // What `inboy` says; -(1 + n) is the search for a battle at location n.
    static constexpr int kIdle = 0;
    static constexpr int kInBattle = 1;
    static constexpr int kInStory = 2;
    static constexpr int kGone = -99;

    // Records are replaced, moved and marked, but never deleted.
    static inline std::vector<Value> chat_users;
    static inline int current_room = kGeneralRoom;

    // Sends the own presence: in full when forced, else as a ping.
    static void onPing(bool forcePush = false);
    static void postMessage(const std::string& text, const std::string& flags);
    // The answer to a presence request. The first one that is `initial` joins the chat.
    static void onServerUsers(const Value& answer);
    // A push with any of `msg_add`, `user_rem` and `user_add`.
    static void onServerMessage(const Value& item);
    // Broadcasts {state_inboy, id, info} as EVENTID_RTU_CHANGE, and refreshes that player's tiles.
    static void onUserRtChange(const Value& change);
    // Announces that many random players as idle, preferring those who are.
    static void fireRtusers(int count);
    static bool isChatJoined();

    // 0 is the current room.
    static ChatRoom& getRoom(int room_id = 0);
    // Null when no such record is held.
    static Value getUser(std::string_view user_key);
    static Value getUserHR(std::string_view host_id, std::string_view ref_nick);
    static bool isUserOnline(std::string_view user_key);
    static bool isUserBusy(std::string_view user_key);
    // Whether the player's record changed on the server less than `max_time` seconds ago.
    static bool isUserSemiOnline(const TUser* user, int max_time = zunTimeUtil::kSecondsPerHour);
    static bool isUserSemiOnlineByRefnick(std::string_view ref_nick);
    // {id, nick, ppic, rwc, host, capsl, kamu, kills, killsir} for each record.
    static std::vector<Value> getRtUsersAsUd();

    // The user key names a presence record, and the channel addresses a player. These are for the own host.
    static std::string userKeyOf(std::string_view ref_nick);
    static std::string channelOf(std::string_view ref_nick);
    static std::string getCurrentRtUserId();
    static std::string getCurrentRtUserRwc();
    static std::string ownHostId();
};

}  // namespace apsis
