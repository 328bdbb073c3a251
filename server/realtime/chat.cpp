#include "server/realtime/chat.h"

#include <algorithm>

#include "base/text.h"
#include "server/features.h"
#include "server/realtime/sender_marks.h"
#include "server/store/name_keys.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::size_t kHistoryLength = 30;
// Clients renew their socket now and then, which must not look like leaving.
constexpr std::int64_t kAbsenceMs = 5000;
// A client whose connection has failed tries again after ten minutes.
constexpr std::int64_t kRememberedMs = 15 * kMsPerMinute;
constexpr int kMaxTextLength = 1000;
constexpr int kMaxFlagsLength = 2000;
constexpr int kNoCorporation = -1;
// What the client tells of itself: where it is, what it flies and how it has fought.
constexpr const char* kPresenceNumbers[] = {"inboy", "killsir", "kills1h", "capsl", "kamu", "logins"};

// What tells a client of a member: the roster's entries and the pushes of arrivals.
Value arrival(const std::string& key, const Value& record) {
    return Value::record({{"user_add", key}, {"user_info", record}});
}

Player& chatSender(const RealtimeCall& call) {
    return call.sender(call.world.channelOf(call.name("host_id"), call.name("ref_nick")));
}

Value updatePresence(RealtimeCall& call, bool asks_to_join) {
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

std::string Chat::keyOf(const Player& player) const {
    return world_.dataIsland() + player.uid;
}

void Chat::stampIdentity(const Player& player, const Value& record) const {
    record.set("nick", player.nick());
    record.set("ref_nick", player.uid);
    record.set("host_id", player.host_id);
    record.set("di", world_.dataIsland());
    record.set("rwc", world_.channelOf(player));
    record.set("level", world_.config.levelAt(player.experience));
    record.set("corp", player.props["home_corporation"].intOr(kNoCorporation));
    record.set("ppic", withOwnCorporation(player, record["ppic"].textOr()));
    record.erase("clan");
    if (player.dats["clan"].truthy()) {
        record.set("clan", Value::list({player.dats["clan"], player.dats["clan_role"]}));
    }
}

void Chat::setPresence(const Player& player, const Value& record) {
    stampIdentity(player, record);

    const std::string key = keyOf(player);
    const Value before = presenceOf(player);
    absent_.erase(key);
    members_[key] = {record, player.simulated, world_.tickMs()};
    if (before == record) return;

    const Value item = arrival(key, record);
    if (!before.isMissing()) item.set("upd", 1);
    world_.channels.push(world_.chatChannel(), item);
}

void Chat::followIdentity(const Player& player) {
    const auto found = members_.find(keyOf(player));
    if (found == members_.end()) return;
    const Value record = found->second.record.deepCopy();
    stampIdentity(player, record);
    if (record == found->second.record) return;
    found->second.record = record;
    const Value item = arrival(found->first, record);
    item.set("upd", 1);
    world_.channels.push(world_.chatChannel(), item);
}

bool Chat::isNickShown(std::string_view nick, const Player& player) const {
    const NameKeys keys = nameKeys(nick);
    const auto shows = [&](const auto& entry) {
        return entry.first != keyOf(player) &&
               isSameName(nameKeys(entry.second.record["nick"].textOr()), keys);
    };
    return std::ranges::any_of(members_, shows) || std::ranges::any_of(absent_, shows);
}

Value Chat::presenceOf(const Player& player) const {
    const auto found = members_.find(keyOf(player));
    return found == members_.end() ? Value() : found->second.record;
}

Value Chat::roster(bool joining) const {
    const Value users = Value::list();
    for (const auto& [key, member] : members_) {
        const Value item = arrival(key, member.record);
        item.set("upd", joining ? 0 : 1);
        users.push(item);
    }
    if (!joining) return Value::record({{"users", users}});
    return Value::record({{"users", users}, {"initial", 1}, {"messages", Value::listOf(history_)}});
}

std::vector<std::string> Chat::realUids() const {
    std::vector<std::string> uids;
    for (const auto& [key, member] : members_) {
        if (!member.simulated) uids.push_back(member.record["ref_nick"].text());
    }
    return uids;
}

bool Chat::hasHeardFrom(const Player& player) const {
    const auto found = members_.find(keyOf(player));
    return found != members_.end() && !found->second.taken_back;
}

void Chat::followSockets() {
    dropAbsent();
    takeBackReturned();
}

void Chat::dropAbsent() {
    for (auto entry = members_.begin(); entry != members_.end();) {
        Member& member = entry->second;
        if (member.simulated || world_.channels.isHeld(member.record["rwc"].text()))
            member.seen_ms = world_.tickMs();
        if (world_.tickMs() - member.seen_ms < kAbsenceMs) {
            ++entry;
            continue;
        }
        world_.channels.push(world_.chatChannel(), Value::record({{"user_rem", entry->first}}));
        absent_.insert(members_.extract(entry++));
    }
}

void Chat::takeBackReturned() {
    std::erase_if(absent_, [&](const auto& entry) {
        const auto& [key, member] = entry;
        if (!world_.channels.isHeld(member.record["rwc"].text()))
            return world_.tickMs() - member.seen_ms > kRememberedMs;
        members_[key] = {.record = member.record, .seen_ms = world_.tickMs(), .taken_back = true};
        world_.channels.push(world_.chatChannel(), arrival(key, member.record));
        return true;
    });
}

void Chat::say(const Player& player, const std::string& text, const std::string& flags, bool passing) {
    const Value message = Value::record({
        {"text", text},
        {"flags", flags},
        {"nick", player.nick()},
        {"ref_nick", player.uid},
        {"host_id", player.host_id},
    });
    const Value item = Value::record({{"msg_add", message}});
    if (!passing) history_.push_back(item);
    if (history_.size() > kHistoryLength) history_.pop_front();

    world_.channels.push(world_.chatChannel(), item);
    for (const Listener& listener : listeners_) listener(world_, message);
}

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
