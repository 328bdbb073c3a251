/*
 * Keeps the chat's members and latest messages in memory and tells the chat channel when they
 * change. A member's key is in `members_` or in `absent_`, not in both: `setPresence` enters it,
 * and `followSockets`, which has to be called again and again, moves it between the two by whether
 * the member's own channel is held. `stampIdentity` puts the server's fields over the client's
 * before a record is compared, stored or pushed.
 */
#include "server/realtime/chat.h"

#include <algorithm>

#include "base/clock.h"
#include "server/store/name_keys.h"
#include "server/store/player.h"

namespace apsis::server {
namespace {

constexpr std::size_t kHistoryLength = 30;
// Clients renew their socket now and then, which must not look like leaving.
constexpr std::int64_t kAbsenceMs = 5000;
// A client whose connection has failed tries again after ten minutes.
constexpr std::int64_t kRememberedMs = 15 * kMsPerMinute;
constexpr int kNoCorporation = -1;

// What tells a client of a member: the roster's entries and the pushes of arrivals.
Value arrival(const std::string& key, const Value& record) {
    return Value::record({{"user_add", key}, {"user_info", record}});
}

}  // namespace

std::string Chat::keyOf(const Player& player) const {
    return dataIslandOf(config_) + player.uid;
}

void Chat::stampIdentity(const Player& player, const Value& record) const {
    record.set("nick", player.nick());
    record.set("ref_nick", player.uid);
    record.set("host_id", player.host_id);
    record.set("di", dataIslandOf(config_));
    record.set("rwc", channelOf(config_, player.host_id, player.uid));
    record.set("level", config_.levelAt(player.experience));
    record.set("corp", player.props["home_corporation"].intOr(kNoCorporation));
    record.set("ppic", withOwnCorporation(player, record["ppic"].textOr()));
    // Erased first, since a player who has left a clan, or a client that sent one itself, would
    // otherwise keep it: the field is set again only for a player who has a clan.
    record.erase("clan");
    if (player.dats["clan"].truthy()) {
        record.set("clan", Value::list({player.dats["clan"], player.dats["clan_role"]}));
    }
}

void Chat::setPresence(const Player& player, const Value& record) {
    stampIdentity(player, record);

    const std::string key = keyOf(player);
    const Value before = presenceOf(player);
    // An entry left among the absent would be put back over this newer record once the channel is
    // held.
    absent_.erase(key);
    // `taken_back` falls to false here, which is what lets `hasHeardFrom` answer yes.
    members_[key] = {record, player.simulated, currentClock().tickMs()};
    if (before == record) return;

    const Value item = arrival(key, record);
    if (!before.isMissing()) item.set("upd", 1);
    channels_.push(chatChannelOf(config_), item);
}

void Chat::followIdentity(const Player& player) {
    const auto found = members_.find(keyOf(player));
    if (found == members_.end()) return;
    // Stamping the stored record itself would leave nothing to compare with, and the change would
    // go untold.
    const Value record = found->second.record.deepCopy();
    stampIdentity(player, record);
    if (record == found->second.record) return;
    found->second.record = record;
    const Value item = arrival(found->first, record);
    item.set("upd", 1);
    channels_.push(chatChannelOf(config_), item);
}

// The absent count too, so a nick stays in use until its member is forgotten. Names are compared
// by their keys, not as plain text.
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
        // Renewed on each pass while the channel is held, so the absence runs from the last pass
        // that found it so. With 20000 as the last time, the member stays at 24999 and goes at
        // 25000.
        if (member.simulated || channels_.isHeld(member.record["rwc"].text()))
            member.seen_ms = currentClock().tickMs();
        if (currentClock().tickMs() - member.seen_ms < kAbsenceMs) {
            ++entry;
            continue;
        }
        channels_.push(chatChannelOf(config_), Value::record({{"user_rem", entry->first}}));
        // The iterator steps on before its node moves to the other map. `seen_ms` goes along, so
        // the time of being remembered counts from the last sighting, not from now.
        absent_.insert(members_.extract(entry++));
    }
}

void Chat::takeBackReturned() {
    // True drops the entry from `absent_`, either because it has been away for more than fifteen
    // minutes or because it is a member again.
    std::erase_if(absent_, [&](const auto& entry) {
        const auto& [key, member] = entry;
        if (!channels_.isHeld(member.record["rwc"].text()))
            return currentClock().tickMs() - member.seen_ms > kRememberedMs;
        members_[key] = {.record = member.record, .seen_ms = currentClock().tickMs(), .taken_back = true};
        channels_.push(chatChannelOf(config_), arrival(key, member.record));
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

    channels_.push(chatChannelOf(config_), item);
    // Listeners hear passing messages too. None may call `listen` from here, as a growing vector
    // would break the loop.
    for (const Listener& listener : listeners_) listener(message);
}

}  // namespace apsis::server
