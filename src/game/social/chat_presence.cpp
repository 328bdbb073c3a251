// The store and the questions that it answers. What comes from the server is handled in chat/inbox.cpp.

#include "game/social/chat_presence.h"

#include <array>

#include "base/random.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "game/social/friends/tile_marks.h"
#include "session/core.h"

namespace apsis {
namespace {

// getRoom() picks by position, so the general room must stay first and the battle room second.
std::array<ChatRoom, 2> chat_rooms = {
    {{.id = ChatPresence::kGeneralRoom}, {.id = ChatPresence::kBattleRoom}}};

// Scans the store in order, so the first match wins when several records fit.
template <class Predicate>
Value findUser(Predicate matches) {
    for (const Value& record : ChatPresence::chat_users) {
        if (matches(record)) return record;
    }
    return nullptr;
}

std::string dataIsland() {
    return GameDBv3::getUserGameParamS(nullptr, "server_rtapi_di");
}

// Announces the state as idle whatever the record says, and leaves the stored record as it was.
void announceAsIdle(const Value& record) {
    ChatPresence::onUserRtChange(
        Value::record({{"state_inboy", ChatPresence::kIdle}, {"id", record["id"]}, {"info", record}}));
}

}  // namespace

void ChatPresence::onPing(bool forcePush) {
    zunMixins::HOST->hostAction(Constants::EVENTID_CHATMSG, Value::record({{"ping", !forcePush}}));
}

void ChatPresence::postMessage(const std::string& text, const std::string& flags) {
    zunMixins::HOST->hostAction(Constants::EVENTID_CHATMSG,
                                Value::record({{"text", text}, {"flags", flags}}));
}

void ChatPresence::onUserRtChange(const Value& change) {
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RTU_CHANGE, change);
    TileMarks::updatePresence(change["id"].textOr());
}

void ChatPresence::fireRtusers(int count) {
    if (chat_users.empty()) return;
    // Draws with replacement, at most as many times as there are records, so one player may be
    // announced twice. With ten records and a count of 3, ten draws that meet only two idle picks
    // leave one announcement for the loop below, which takes anybody.
    for (std::size_t draws = chat_users.size(); draws > 0 && count > 0; --draws) {
        const Value record = sharedRandom().pick(chat_users);
        // A record without `inboy` does not pass as idle here, whereas isUserBusy() takes it for
        // idle.
        if (record["inboy"].optionalInt() != kIdle) continue;
        --count;
        announceAsIdle(record);
    }
    for (; count > 0; --count) announceAsIdle(Value(sharedRandom().pick(chat_users)));
}

ChatRoom& ChatPresence::getRoom(int room_id) {
    // Any id other than 0 and kBattleRoom falls back to the general room.
    return chat_rooms[(room_id == 0 ? current_room : room_id) == kBattleRoom ? 1 : 0];
}

Value ChatPresence::getUser(std::string_view user_key) {
    return findUser([user_key](const Value& record) { return record["id"].text() == user_key; });
}

Value ChatPresence::getUserHR(std::string_view host_id, std::string_view ref_nick) {
    return findUser([host_id, ref_nick](const Value& record) {
        return record["ref_nick"].textOr() == ref_nick && record["host_id"].textOr() == host_id;
    });
}

bool ChatPresence::isUserOnline(std::string_view user_key) {
    return getUser(user_key)["uactive"].truthy();
}

bool ChatPresence::isUserBusy(std::string_view user_key) {
    // Every state but kIdle is busy, kGone included. A player who is not in the store counts as
    // not busy.
    return getUser(user_key)["inboy"].intOr(kIdle) != kIdle;
}

bool ChatPresence::isUserSemiOnline(const TUser* user, int max_time) {
    // The difference is taken in 64 bits so that it cannot overflow. The bound is exclusive: with
    // 3600, an age of 3599 passes and 3600 does not. No user gives false.
    return user && std::int64_t{GameDBv3::getUserServerTs()} - user->modstamp < max_time;
}

bool ChatPresence::isUserSemiOnlineByRefnick(std::string_view ref_nick) {
    return isUserSemiOnline(TUser::reestrGet(ref_nick));
}

std::vector<Value> ChatPresence::getRtUsersAsUd() {
    std::vector<Value> users;
    for (const Value& record : chat_users) {
        // Two fields change their names here, `host_id` to `host` and `kills1h` to `kills`; the
        // loop below copies the others under their own.
        const Value user = Value::record({{"host", record["host_id"]}, {"kills", record["kills1h"]}});
        for (const char* key : {"id", "nick", "ppic", "rwc", "capsl", "kamu", "killsir"})
            user.set(key, record[key]);
        users.push_back(user);
    }
    return users;
}

std::string ChatPresence::userKeyOf(std::string_view ref_nick) {
    return dataIsland().append(ref_nick);
}

// The host goes into the channel but not into the user key. With island `A` and host `h`, player
// 42 has the key `A42` and the channel `A_h42`.
std::string ChatPresence::channelOf(std::string_view ref_nick) {
    return (dataIsland() + "_" + ownHostId()).append(ref_nick);
}

std::string ChatPresence::getCurrentRtUserId() {
    return userKeyOf(Core::currentUid());
}

std::string ChatPresence::getCurrentRtUserRwc() {
    return channelOf(Core::currentUid());
}

std::string ChatPresence::ownHostId() {
    return zunMixins::HOST->hostConfig()["host_id"].textOr();
}

}  // namespace apsis
