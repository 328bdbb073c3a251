// What a player's batches have done to its session: which of their numbers have run, and the fence around a
// payment. It is kept beside the player's record and written in the same transaction as what the batch
// did, so that no batch runs twice, whatever happens to the process in between; it changes with nearly
// every batch, and a row of its own spares writing the whole record for a batch that only reads. A session
// without it cannot tell a repeat, and has ended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace apsis::server {

// Which of the latest numbers have run. It is small, whatever the player sends.
struct BatchWindow {
    static constexpr std::uint64_t kWidth = 64;

    std::uint64_t highest = 0;
    std::uint64_t ran = 0;  // The bit n for the number `highest - n`.

    // A session starts with its login, and nothing of it comes before that.
    static BatchWindow startingAt(std::uint64_t login);

    void mark(std::uint64_t number);
    // Whether it has run, or is too old to tell.
    bool isSpent(std::uint64_t number) const;

    // As the store keeps it: the highest in decimals and the bits in hexadecimal, since a number in JSON
    // does not hold 64 bits.
    std::string toStored() const;
    static BatchWindow fromStored(std::string_view stored);
};

// A client pays and acts without waiting for the payment's answer, with a fence around the two. Once a
// payment has failed inside it, nothing more happens until it is closed.
enum class Fence { kClosed, kOpen, kBroken };

struct BatchState {
    std::string session_digest;  // Of the session whose numbers these are; the login starts it afresh.
    BatchWindow window;
    Fence fence = Fence::kClosed;

    std::string toStored() const;
    static BatchState fromStored(std::string_view stored);
};

}  // namespace apsis::server
