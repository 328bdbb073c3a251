// A batch runs once. A client names each of its batches in "payload_uniq", by its own id and the batch's
// number, and the same batch may come again when its answer has been lost on the way. A repeat, byte for
// byte, gets the first answer while it is remembered; another batch under a name that the session has used
// already is refused, and so is one whose number the session has run. Which numbers a session has run is
// kept beside the player's record (BatchState), so that this holds across restarts too; the answers are
// only remembered for a while, and a repeat that comes after that is refused as one that has run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "server/http.h"

namespace apsis::server {

class World;

// Who sent a batch, in which session, and under what name.
struct BatchName {
    std::string uid;
    std::string session;
    std::string name;
};

// The number after the name's last "_", as the game counts its batches; nullopt for any other name.
std::optional<std::uint64_t> batchNumber(std::string_view name);

class BatchReplays {
public:
    static constexpr std::size_t kMaxNameLength = 200;
    // A player's latest answers are remembered; more than that many batches are not in flight at once.
    static constexpr std::size_t kRememberedPerPlayer = 8;
    // Of everybody, and not for longer than a lost answer takes to come again.
    static constexpr std::size_t kRemembered = 4096;
    static constexpr std::size_t kMaxRememberedBytes = std::size_t{4} << 20;
    static constexpr std::int64_t kRememberedMs = 10 * kMsPerMinute;
    // A larger answer is not kept, and its repeat is refused instead.
    static constexpr std::size_t kMaxKeptAnswerBytes = std::size_t{16} << 10;

    // The answer to a batch that must not run: a repeat, or a batch with a name that is taken or missing.
    std::optional<Response> answerInstead(World& world, const BatchName& batch, const std::string& body);
    // Only batches that their sender's session has let through are remembered, so that nobody can take a
    // name from another.
    void remember(const World& world, const BatchName& batch, const std::string& body,
                  const Response& answer);

    // Lets go of the answers that have been kept for long enough.
    void forgetOld(const World& world);

    // What is remembered now, for the bounds' tests.
    std::size_t rememberedCount() const { return seen_.size(); }
    std::size_t rememberedBytes() const { return bytes_; }

private:
    struct Seen {
        std::string uid;
        std::string session_digest;
        std::string name;
        std::string body_digest;
        std::optional<std::string> answer;
        std::int64_t at_ms = 0;

        std::size_t bytes() const;
    };

    using Position = std::list<Seen>::iterator;

    // The end of `seen_` for none.
    Position find(const BatchName& batch);
    void forget(Position seen);

    std::list<Seen> seen_;                                                 // The latest last.
    std::map<std::string, std::vector<Position>, std::less<>> by_player_;  // Likewise.
    std::size_t bytes_ = 0;
};

}  // namespace apsis::server
