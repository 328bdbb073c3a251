/*
 * Answers the commands that read player records and the one by which players change their own. A
 * reading command picks a record maker, which is run with the reader's standing, so that it can
 * tell the owner from others. The writing command merges the props first, then checks their size
 * and the nick, and sets the two numeric fields last. A failed size check therefore ends it before
 * the nick, the fields or the chat are touched, while a refused nick does not.
 */
#include "server/api/users.h"

#include <algorithm>
#include <optional>
#include <set>

#include "base/json.h"
#include "base/number.h"
#include "server/api/nicks.h"
#include "server/features.h"
#include "server/store/name_keys.h"
#include "server/world.h"

namespace apsis::server {
namespace {

constexpr std::size_t kMaxUsersAsked = 1000;
constexpr int kDefaultTop = 30;
constexpr int kMaxTop = 100;
constexpr std::size_t kMaxPropsBytes = std::size_t{1} << 20;
// Below the 2,147,483,647 that a 32-bit int can hold, so a clamped number still fits.
constexpr double kMaxField = 1e9;
constexpr char kNickProp[] = "war_nick";

using RecordMaker = Value (*)(const Player&, std::int64_t, Reader);

Reader readerOf(const Player& player, std::string_view reader_uid) {
    return player.uid == reader_uid ? Reader::kOwner : Reader::kOther;
}

// Keeps the order of the uids but skips repeats and unknown players, so the answer may be shorter
// than the list: a, b, a with b unknown gives one record.
Value recordsOf(World& world, const std::vector<std::string>& uids, std::string_view reader_uid,
                RecordMaker record) {
    const Value records = Value::list();
    std::set<std::string> seen;
    for (const std::string& uid : uids) {
        const Player* player = seen.insert(uid).second ? world.players.find(uid) : nullptr;
        if (player) records.push(record(*player, world.now(), readerOf(*player, reader_uid)));
    }
    return records;
}

// Without the props, a client could only show the name and picture that the player has at the host.
Value listedRecord(const Player& player, std::int64_t now, Reader reader) {
    const Value record = shortRecord(player, now, reader);
    record.set("url_ppic", player.picture());
    // A nick that differs takes the place of the first name, and the last name goes with it, or
    // the nick would stand beside a surname that is not part of it.
    if (player.nick() != player.first_name) {
        record.set("first_name", player.nick());
        record.erase("last_name");
    }
    return record;
}

Value getUser(Call& call) {
    const Player& player = call.world.players.get(call.name("uid"));
    const RecordMaker record = call.data["mode"].text() == "basic" ? shortRecord : fullRecord;
    return Value::record({{"user", record(player, call.world.now(), readerOf(player, call.player.uid))}});
}

Value getUsers(Call& call) {
    const Value asked = call.data["uids"];
    // The limit counts repeats too, since they are dropped only later, in recordsOf.
    require(asked.isList() && asked.size() <= kMaxUsersAsked, ErrorCode::kMalformed, "bad field uids");
    std::vector<std::string> uids;
    for (const Value& uid : asked.items()) uids.push_back(uid.toText());
    return Value::record({{"users", recordsOf(call.world, uids, call.player.uid, fullRecord)}});
}

Value getTop(Call& call) {
    // An absent count gives 30, 500 gives 100 and -5 gives 0.
    const int count = std::clamp(call.data["cnt"].intOr(kDefaultTop), 0, kMaxTop);
    return Value::record(
        {{"users", recordsOf(call.world, call.world.players.topUids(count), call.player.uid, fullRecord)}});
}

void setField(const CommandData& fields, std::string_view key, int& field) {
    // The clamp works on the double, before the conversion, so a huge number cannot overflow the
    // int: 5e9 is stored as 1,000,000,000 and -3 as 0. A missing field keeps its old value.
    if (!fields.data[key].isNil()) field = toInt(std::clamp(fields.number(key), 0.0, kMaxField));
}

// The client keeps what it has sent, so a nick that is refused leaves the other changes to be made. The
// answer still tells of the refusal, which the client shows. A nick is kept with its spaces folded.
std::optional<Refusal> keepUsableNick(Call& call, const Value& chosen_before) {
    const Value chosen = call.player.props[kNickProp];
    // An unchanged nick is not judged again, so it cannot get in the way of other changes.
    if (chosen == chosen_before) return std::nullopt;
    try {
        const std::string nick = chosen.textOr();
        requireUsableNick(call.world, call.player, nick.empty() ? call.player.nick() : nick);
        // A nick that was deleted is not written back, so it stays absent.
        if (chosen.isText()) call.player.props.set(kNickProp, plainName(nick));
        return std::nullopt;
    } catch (const Refusal& refusal) {
        // A player who had no such prop must end without one, not with a null.
        if (chosen_before.isNil()) {
            call.player.props.erase(kNickProp);
        } else {
            call.player.props.set(kNickProp, chosen_before);
        }
        return refusal;
    }
}

Value setUser(Call& call) {
    const Value props = call.data["props"];
    require(props.isNil() || props.isRecord(), ErrorCode::kMalformed, "bad field props");
    // Read before the changes are applied, since keepUsableNick compares with it and restores it.
    const Value chosen_before = call.player.props[kNickProp];
    applyChanges(call.player.props, props);
    // The refusal undoes the change, so the props stay as they were.
    require(toJson(call.player.props).size() <= kMaxPropsBytes, ErrorCode::kTooLarge,
            "the props would exceed 1 MB");
    const std::optional<Refusal> refused_nick = keepUsableNick(call, chosen_before);

    const CommandData fields{call.data["fields"]};
    setField(fields, "u_energy", call.player.energy);
    setField(fields, "u_exp", call.player.experience);
    // Comes after the nick is settled, so that the chat does not take up a refused one.
    call.world.chat.followIdentity(call.player);
    return refused_nick ? refused_nick->toAnswer() : Value();
}

}  // namespace

Value shortRecords(World& world, const std::vector<std::string>& uids, std::string_view reader_uid) {
    return recordsOf(world, uids, reader_uid, listedRecord);
}

// Merges one level deep: a nested record replaces the old one whole, so a = {x: 1} changed by a =
// {y: 2} ends as {y: 2}. The deep copy keeps later edits of the changes out of the record.
void applyChanges(const Value& record, const Value& changes) {
    for (const auto& [key, value] : changes.entries()) {
        if (value.isNil()) {
            record.erase(key);
        } else {
            record.set(key, value.deepCopy());
        }
    }
}

void installUsers(World& world) {
    world.players.indexNicks();
    world.commands["user_get"] = getUser;
    world.commands["users_get"] = getUsers;
    world.commands["users_top"] = getTop;
    world.commands["user_set"] = setUser;
    // Statistics have nowhere to go on a local server.
    world.commands["user_uistat"] = [](Call&) { return Value(); };
}

}  // namespace apsis::server
