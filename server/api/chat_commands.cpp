// The chat's commands: a member's presence, and the lines that it says.
#include <string>

#include "server/api/realtime_api.h"
#include "server/api/sender_marks.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr int kMaxTextLength = 1000;
constexpr int kMaxFlagsLength = 2000;
// What the client tells of itself: where it is, what it flies and how it has fought.
constexpr const char* kPresenceNumbers[] = {"inboy", "killsir", "kills1h", "capsl", "kamu", "logins"};

Player& chatSender(const RealtimeCall& call) {
    return senderOf(call, call.world.channelOf(call.name("host_id"), call.name("ref_nick")));
}

// Only the last presence request of a batch is the player's presence, and only it answers the roster and the
// history, which would be the same for each: those before it are overtaken, and do nothing.
Value updatePresence(RealtimeCall& call, bool asks_to_join) {
    if (call.batch.isFollowedBy({"chat_user", "chat_userupd", "chat_ping"})) {
        call.batch.asks_to_join = call.batch.asks_to_join || asks_to_join;
        return {};
    }
    asks_to_join = asks_to_join || call.batch.asks_to_join;
    const Player& player = chatSender(call);
    Chat& chat = call.world.chat;
    const Value record = Value::record({{"ppic", call.text("ppic", kMaxTextLength)}});
    for (const char* key : kPresenceNumbers) record.set(key, call.data[key].intOr(0));

    // A client whose first request was lost never asks again, so any request of a stranger joins. It may
    // as well be one that has only been away, and has the history already.
    const bool is_stranger = !chat.hasHeardFrom(player);
    chat.setPresence(player, record);
    const Value answer = chat.roster(asks_to_join);
    if (is_stranger) answer.set("initial", 1);
    return answer;
}

Value relayMessage(RealtimeCall& call, bool passing) {
    const Player& player = chatSender(call);
    const std::string flags = flagsOfSender(call.world, player, call.text("flags", kMaxFlagsLength));
    const std::string text = textOfSender(flags, call.text("text", kMaxTextLength));
    require(!text.empty(), ErrorCode::kMalformed, "empty message");
    call.world.chat.say(player, text, flags, passing);
    return {};
}

}  // namespace

void installChat(World& world) {
    RealtimeTable& commands = world.realtime_commands;
    commands["chat_user"] = [](RealtimeCall& call) { return updatePresence(call, true); };
    commands["chat_userupd"] =
        commands["chat_ping"] = [](RealtimeCall& call) { return updatePresence(call, false); };
    commands["chat_msg"] = [](RealtimeCall& call) { return relayMessage(call, false); };
    commands["chat_msgupd"] = [](RealtimeCall& call) { return relayMessage(call, true); };
    world.every(kMsPerSecond, [](World& world) { world.chat.followSockets(); });
}

}  // namespace apsis::server
