// A batch runs once. A client names each of its batches in "payload_uniq", by its own id and the batch's
// number, and the same batch may come again when its answer has been lost on the way. A repeat, byte for
// byte, gets the first answer; another batch under a name that the session has used already is refused,
// and so is one whose number the session has run, whether or not its answer is still remembered. Batches
// that overlap on their way may arrive out of order, so a number below the highest may still run once, if
// it is one of the latest few and above the first that the server has seen the session run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "server/http.h"

namespace apsis::server {

class World;

// Who sent a batch, in which session, and under what name.
struct BatchName {
    std::string uid;
    std::string session;
    std::string name;
};

class BatchReplays {
public:
    static constexpr std::size_t kMaxNameLength = 200;
    // A player's latest batches are remembered; more than that many batches are not in flight at once.
    static constexpr std::size_t kRememberedPerPlayer = 8;
    static constexpr std::size_t kRememberedPlayers = 1000;
    // A larger answer is not kept, and its repeat is refused instead.
    static constexpr std::size_t kMaxKeptAnswerBytes = std::size_t{16} << 10;

    // The answer to a batch that must not run: a repeat, or a batch with a name that is taken or missing.
    std::optional<Response> answerInstead(World& world, const BatchName& batch,
                                          const std::string& body) const;
    // Only batches that their sender's session has let through are remembered, so that nobody can take a
    // name from another.
    void remember(const BatchName& batch, const std::string& body, const Response& answer);

private:
    struct Seen {
        std::string session_digest;
        std::string name;
        std::string body_digest;
        std::optional<std::string> answer;
    };
    // Which of the latest numbers a player's latest session has run: the highest, and a bit for each of
    // those below it. It is small, so it is kept for every player whose answers have been forgotten too.
    struct Order {
        static constexpr std::uint64_t kWindow = 64;

        std::string session_digest;
        std::uint64_t highest = 0;
        std::uint64_t ran = 0;  // The bit n for the number `highest - n`.

        void mark(std::uint64_t number);
        // Whether it has run, or is too old to tell.
        bool isSpent(std::uint64_t number) const;
    };

    const Seen* find(const BatchName& batch) const;
    bool isSpent(const BatchName& batch, std::uint64_t number) const;

    std::map<std::string, std::deque<Seen>> seen_;  // By uid, the latest last.
    std::deque<std::string> players_;               // In the order in which they were first remembered.
    std::map<std::string, Order> order_;            // By uid.
};

}  // namespace apsis::server
