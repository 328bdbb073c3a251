// A player as the server keeps one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/value.h"

namespace apsis::server {

// A stack. A player has at most one of each catalogue entry.
struct OwnedItem {
    int id = 0;
    int artikul_id = 0;
    int count = 0;
};

// Times are in seconds since 1970, days in days since then.
struct Player {
    std::string uid;
    std::string host_id;
    std::string first_name, last_name, url_ppic, url_prof;
    std::string abtest;
    bool simulated = false;
    std::int64_t regstamp = 0;
    std::int64_t modstamp = 0;  // Kept by the store.

    std::string session_digest;
    std::string peer;                // Where the last login came from.
    int logins = 0;
    int logins_today = 0;
    int last_login_day = 0;
    int days_played = 0;
    int days_in_row = 0;

    int money_game = 0;
    int money_real = 0;
    int experience = 0;
    int energy = 0;
    std::int64_t balance_change_ts = 0;

    std::vector<OwnedItem> items;
    int last_item_id = 0;
    Value effects = Value::record();  // Name to [end time, item reference].
    Value dats = Value::record();     // What only the server writes: clan, mailbox, payments, passes.
    Value props = Value::record();    // What the client writes.
    Value diary = Value::list();      // The message board, newest first.

    // The pointers last until `items` next changes.
    OwnedItem* item(int id);
    OwnedItem* stackOf(int artikul_id);
    int countOf(int artikul_id) const;
    // The name that others see: the chosen one, or else the host's, without markup in either.
    std::string nick() const;
    // Likewise the uploaded picture, or else the host's.
    std::string picture() const;

    Value toStored() const;
    static Player fromStored(const Value& stored);
};

// Others read a nick inside the game's markup, in the tags of letters and ratings, in the flags of chat lines
// and on every list of players. These say whether it holds what begins or ends a tag, an attribute's value
// or a flag's value, or a line, and take that out, with what shows nothing, and fold its spaces
// (server/store/name_keys.h).
bool holdsMarkup(std::string_view nick);
std::string withoutMarkup(std::string_view nick);
// A picture that a client names for its player carries badges, of which the corporation's is the record's
// to give: it stands where the client has put one, for the player's own corporation, or goes.
std::string withOwnCorporation(const Player& player, std::string_view picture);

// Who reads a record. Another player gets what the game shows of a player, without what is the owner's
// alone: letters, remembered mail, private messages, purchase locks and the day's limits.
enum class Reader { kOwner, kOther };

// The records that the client unpacks. The full one adds the props and the diary.
Value shortRecord(const Player& player, std::int64_t now, Reader reader);
Value fullRecord(const Player& player, std::int64_t now, Reader reader);

}  // namespace apsis::server
