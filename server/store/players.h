// The players of the current transaction. Each is loaded once, changed in place and written back at the
// commit, or where a part of the transaction begins, so there is nothing to save and no second copy to go
// stale. References end with the transaction or its part: keep the uid instead.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/batch_state.h"
#include "server/store/names.h"
#include "server/store/player.h"

namespace apsis::server {

class Database;

class Players {
public:
    Players(Database& database, Names& names) : database_(database), names_(names) {}

    // Null for a stranger.
    Player* find(std::string_view uid);
    // Refuses the command for a stranger.
    Player& get(std::string_view uid);
    // An empty record under a uid that is not taken.
    Player& add(const std::string& uid);
    // The most experienced first.
    std::vector<std::string> topUids(int count);
    // Whose nick a reader cannot tell from this one, as the current transaction leaves them.
    std::vector<std::string> holdersOfNick(std::string_view nick);
    // Indexes the nicks of the players whose records were stored before their nicks were, or under other
    // rules for keys.
    void indexNicks();

    // Of any uid that has signed its request; a stranger's is empty, and stored only once it changes.
    BatchState& batchesOf(std::string_view uid);

    // From now on, reading records of more than so many bytes in all refuses the command; nullopt lifts the
    // bound. It outlasts transactions, since a record is read anew in each.
    void allowReading(std::optional<std::size_t> bytes) { reading_allowance_ = bytes; }

    void writeBack(std::int64_t now);
    void forget() {
        loaded_.clear();
        loaded_batches_.clear();
    }

private:
    struct Loaded {
        Player player;
        std::string stored;
    };

    struct LoadedBatches {
        BatchState state;
        std::string stored;
    };

    Database& database_;
    Names& names_;
    std::map<std::string, Loaded, std::less<>> loaded_;
    std::map<std::string, LoadedBatches, std::less<>> loaded_batches_;
    std::optional<std::size_t> reading_allowance_;
};

}  // namespace apsis::server
