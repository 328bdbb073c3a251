/*
 * Converts a player between the struct the server changes, the record it is stored as and the
 * records that clients unpack. Storing and loading walk one shared list of fields, while items are
 * handled apart as a list of small records. What clients get is built separately, and for another
 * reader some keys and diary entries are dropped on the way. The nick and the picture are worked
 * out at each call from the props, with the host's values as the fallback.
 */
#include "server/store/player.h"

#include <algorithm>
#include <span>

#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "data/player_records.h"
#include "data/user.h"
#include "server/store/name_keys.h"

namespace apsis::server {
namespace {

// The one list of stored fields, for reading and for writing.
void forEachField(auto& player, const auto& visit) {
    // The keys are the stored format: under a renamed key, records already stored would load with
    // the fallback value.
    visit("uid", player.uid);
    visit("host_id", player.host_id);
    visit("first_name", player.first_name);
    visit("last_name", player.last_name);
    visit("url_ppic", player.url_ppic);
    visit("url_prof", player.url_prof);
    visit("abtest", player.abtest);
    visit("simulated", player.simulated);
    visit("regstamp", player.regstamp);
    visit("modstamp", player.modstamp);
    visit("session_digest", player.session_digest);
    visit("peer", player.peer);
    visit("logins", player.logins);
    visit("logins_today", player.logins_today);
    visit("last_login_day", player.last_login_day);
    visit("days_played", player.days_played);
    visit("days_in_row", player.days_in_row);
    visit("money_game", player.money_game);
    visit("money_real", player.money_real);
    visit("experience", player.experience);
    visit("energy", player.energy);
    visit("balance_change_ts", player.balance_change_ts);
    visit("last_item_id", player.last_item_id);
    visit("effects", player.effects);
    visit("dats", player.dats);
    visit("props", player.props);
    visit("diary", player.diary);
}

// The type of the field picks the overload, so a field of a new type in the list above needs one
// here.
void read(const Value& value, std::string& field) {
    field = value.textOr();
}
void read(const Value& value, bool& field) {
    field = value.truthy();
}
void read(const Value& value, int& field) {
    field = value.intOr(0);
}
// Seconds since 1970 outgrow a 32-bit int in 2038, so stamps do not go through intOr.
void read(const Value& value, std::int64_t& field) {
    field = toInt64(value.numberOr(0));
}
// The field's present value is the fallback, so a record without "diary" keeps the empty list that
// a new Player starts with.
void read(const Value& value, Value& field) {
    field = value.valueOr(field);
}

// Both the stored record and the client's artf_data use this form, so a changed key changes both.
Value itemRecord(const OwnedItem& item) {
    return Value::record({{"id", item.id}, {"ar", item.artikul_id}, {"cnt", item.count}});
}

// The member pointer lets one search serve ids and catalogue entries. It gives the first match, or
// null.
OwnedItem* findItem(std::vector<OwnedItem>& items, int OwnedItem::*field, int value) {
    const auto found = std::ranges::find(items, value, field);
    return found == items.end() ? nullptr : &*found;
}

constexpr std::string_view kMarkup = "<>'\"[]";

// Without the cast, a signed char would make the bytes of UTF-8 letters negative, hence less than
// a space, and "é" would be taken out as a control character.
bool isMarkup(char c) {
    return kMarkup.find(c) != std::string_view::npos || static_cast<unsigned char>(c) < ' ';
}

// The position is the value of home_corporation: 0 stands for "#CORP1", 2 for "#CORP3".
constexpr std::string_view kCorporationBadges[] = {"#CORP1", "#CORP2", "#CORP3"};

constexpr const char* kOwnDats[] = {"pochta"};
constexpr const char* kOwnProps[] = {"pochta_mem", "cl_hlocks", "server_daily"};

// The copy keeps the erasures away from the player's own record. It is shallow, so only keys of
// the top level may be erased here.
Value without(const Value& record, std::span<const char* const> keys) {
    const Value copy = record.shallowCopy();
    for (const char* key : keys) copy.erase(key);
    return copy;
}

// What others read of a board are its marks, such as votes and viruses; messages and notices are the owner's.
bool isOwnersAlone(const Value& entry) {
    return entry.has("msg") || entry.has("text");
}

std::string diaryText(const Value& diary, Reader reader) {
    std::vector<std::string> entries;
    for (const Value& entry : diary.items()) {
        if (reader == Reader::kOther && isOwnersAlone(entry)) continue;
        // JSON can hold the delimiter only inside a text, where an escape hides it.
        entries.push_back(replaceAll(toJson(entry), "!#", "!\\u0023"));
    }
    return join(entries, PlayerRecords::USERDIAR_DELIMITER);
}

}  // namespace

OwnedItem* Player::item(int id) {
    return findItem(items, &OwnedItem::id, id);
}

OwnedItem* Player::stackOf(int artikul_id) {
    return findItem(items, &OwnedItem::artikul_id, artikul_id);
}

// Searches by itself because findItem takes a list that can be changed, and this method is const.
int Player::countOf(int artikul_id) const {
    const auto found = std::ranges::find(items, artikul_id, &OwnedItem::artikul_id);
    return found == items.end() ? 0 : found->count;
}

std::string Player::nick() const {
    const std::string chosen = props["war_nick"].textOr();
    return withoutMarkup(chosen.empty() ? first_name : chosen);
}

// Looks for markup and control characters only. A nick that passes may still be altered by
// withoutMarkup, which also applies plainName.
bool holdsMarkup(std::string_view nick) {
    return std::ranges::any_of(nick, isMarkup);
}

// Markup goes first, since taking it out can bring spaces together: "a <> b" becomes "a", two
// spaces and "b", which plainName then folds. A line break is removed, not turned into a space.
std::string withoutMarkup(std::string_view nick) {
    std::string plain(nick);
    std::erase_if(plain, isMarkup);
    return plainName(plain);
}

std::string withOwnCorporation(const Player& player, std::string_view picture) {
    std::string plain(picture);
    bool has_badge = false;
    for (const std::string_view badge : kCorporationBadges) {
        for (std::size_t at; (at = plain.find(badge)) != std::string::npos; has_badge = true)
            plain.erase(at, badge.size());
    }
    // A missing value becomes -1 and fails the range check, as 3 does, so nothing is appended.
    // With 0, "x#CORP2y" becomes "xy#CORP1": the badge moves to the end.
    const int corporation = player.props["home_corporation"].intOr(-1);
    if (has_badge && corporation >= 0 && corporation < std::ssize(kCorporationBadges))
        plain += kCorporationBadges[corporation];
    return plain;
}

std::string Player::picture() const {
    return props["war_ppic"].truthy() ? props["war_ppic"].toText() : url_ppic;
}

// Players::writeBack finds changes by comparing the text of this record, so an unchanged player
// has to give the same text each time. Without items, no "items" key is written.
Value Player::toStored() const {
    const Value record = Value::record();
    forEachField(*this, [&](const char* key, const auto& field) { record.set(key, field); });
    for (const OwnedItem& item : items) record.ensureList("items").push(itemRecord(item));
    return record;
}

Player Player::fromStored(const Value& stored) {
    Player player;
    forEachField(player, [&](const char* key, auto& field) { read(stored[key], field); });
    for (const Value& item : stored["items"].items()) {
        // The braces fill OwnedItem in the order of its fields, so reordering them there would
        // silently swap the values here.
        player.items.push_back({item["id"].toInt(), item["ar"].toInt(), item["cnt"].toInt()});
    }
    return player;
}

Value shortRecord(const Player& player, std::int64_t now, Reader reader) {
    const Value dats = reader == Reader::kOwner ? player.dats : without(player.dats, kOwnDats);
    // Items share this record with "dats" and "effects", under their id with a prefix: item 7 is
    // "i7". The whole travels as JSON text inside the outer record.
    const Value item_data = Value::record({{"dats", dats}, {"effects", player.effects}});
    for (const OwnedItem& item : player.items) item_data.set("i" + std::to_string(item.id), itemRecord(item));

    return Value::record({
        {"uid", player.uid},
        {"_stamp", now},
        {"modstamp", player.modstamp},
        {"regstamp", player.regstamp},
        {"first_name", player.first_name},
        {"last_name", player.last_name},
        {"url_ppic", player.url_ppic},
        {"url_prof", player.url_prof},
        {"flags", player.dats["pays"].intOr(0) > 0 ? TUser::FLAG_IS_PAYER : 0},
        {"u_mgame", player.money_game},
        {"u_mreal", player.money_real},
        {"u_exp", player.experience},
        {"u_energy", player.energy},
        {"artf_data", toJson(item_data)},
    });
}

// The short record is made anew at each call, so adding to it changes nothing of the player's.
Value fullRecord(const Player& player, std::int64_t now, Reader reader) {
    const Value record = shortRecord(player, now, reader);
    record.set("u_json", toJson(reader == Reader::kOwner ? player.props : without(player.props, kOwnProps)));
    record.set("u_diary", diaryText(player.diary, reader));
    return record;
}

}  // namespace apsis::server
