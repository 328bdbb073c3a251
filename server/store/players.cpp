/*
 * Keeps the players and batch states that a transaction touches in memory, each beside the text it
 * was read from. Callers change them through references, and writeBack writes the rows whose text
 * has come to differ, along with the nick index. It must run before forget, which drops whatever
 * has not been written.
 */
#include "server/store/players.h"

#include <algorithm>

#include "base/json.h"
#include "server/refusal.h"
#include "server/store/database.h"
#include "server/store/name_keys.h"

namespace apsis::server {
namespace {

// The query in indexNicks spells this kind out again, so the two must change together.
constexpr std::string_view kNickKind = "nick";

}  // namespace

Player* Players::find(std::string_view uid) {
    auto found = loaded_.find(uid);
    if (found == loaded_.end()) {
        const auto rows = database_.run("SELECT record FROM players WHERE uid = ?", {std::string(uid)});
        if (rows.empty()) return nullptr;
        // Only a record that comes from the database is charged, not one already loaded. With 1000
        // bytes allowed, a record of 600 leaves 400, and one of 500 is then refused. The check
        // comes first because the unsigned remainder would wrap around.
        if (reading_allowance_) {
            require(rows[0].size() <= *reading_allowance_, ErrorCode::kTooLarge, "too much to read at once");
            *reading_allowance_ -= rows[0].size();
        }
        found = loaded_.emplace(uid, Loaded{Player::fromStored(parseJson(rows[0])), rows[0]}).first;
    }
    // Entries of a std::map stay in place when others are added, so the pointer holds until
    // forget.
    return &found->second.player;
}

Player& Players::get(std::string_view uid) {
    Player* player = find(uid);
    require(player, ErrorCode::kNotFound, "no such player");
    return *player;
}

// The database is not asked whether the uid is free, and writeBack would replace a row that has
// it. The stored text stays empty, so the new player counts as changed.
Player& Players::add(const std::string& uid) {
    Player& player = loaded_[uid].player;
    player.uid = uid;
    return player;
}

BatchState& Players::batchesOf(std::string_view uid) {
    auto found = loaded_batches_.find(uid);
    if (found == loaded_batches_.end()) {
        const auto rows = database_.run("SELECT state FROM batches WHERE uid = ?", {std::string(uid)});
        // A stranger is compared with the text of a fresh state, so merely looking writes no row.
        const std::string stored = rows.empty() ? BatchState().toStored() : rows[0];
        found = loaded_batches_.emplace(uid, LoadedBatches{BatchState::fromStored(stored), stored}).first;
    }
    return found->second.state;
}

// Reads the table, so experience gained in this transaction counts only after writeBack.
std::vector<std::string> Players::topUids(int count) {
    return database_.run("SELECT uid FROM players ORDER BY experience DESC, uid LIMIT ?", {count});
}

std::vector<std::string> Players::holdersOfNick(std::string_view nick) {
    const NameKeys keys = nameKeys(nick);
    std::vector<std::string> holders;
    // The index holds the nicks of the last commit, which the players of this transaction may have changed.
    for (std::string& uid : names_.holders(kNickKind, nick)) {
        // Loaded players are judged below by their present nick, so one who has just dropped this
        // nick is left out and none is listed twice.
        if (!loaded_.contains(uid)) holders.push_back(std::move(uid));
    }
    for (const auto& [uid, loaded] : loaded_) {
        if (isSameName(nameKeys(loaded.player.nick()), keys)) holders.push_back(uid);
    }
    return holders;
}

void Players::indexNicks() {
    // Records are parsed here without find, so they neither stay loaded nor use up the reading
    // allowance.
    for (const std::string& stored : database_.run(
             "SELECT record FROM players WHERE uid NOT IN (SELECT holder FROM names WHERE kind = 'nick')")) {
        const Player player = Player::fromStored(parseJson(stored));
        names_.hold(kNickKind, player.uid, player.nick());
    }
}

void Players::writeBack(std::int64_t now) {
    for (const auto& [uid, loaded] : loaded_batches_) {
        const std::string state = loaded.state.toStored();
        if (state != loaded.stored)
            database_.run("REPLACE INTO batches (uid, state) VALUES (?, ?)", {uid, state});
    }
    for (auto& [uid, loaded] : loaded_) {
        Player& player = loaded.player;
        // Compared before the stamp is set: modstamp is part of the record, so stamping first
        // would make players that were only read look changed.
        if (toJson(player.toStored()) == loaded.stored) continue;

        // A client ignores a record that is older than its copy, so the stamp outlasts a clock set back.
        player.modstamp = std::max(player.modstamp, now);
        // The record is turned into text again because the stamp has changed since the comparison.
        // Experience has its own column, by which topUids sorts.
        database_.run("REPLACE INTO players (uid, experience, record) VALUES (?, ?, ?)",
                      {uid, player.experience, toJson(player.toStored())});
        names_.hold(kNickKind, uid, player.nick());
    }
}

}  // namespace apsis::server
