// Which of the latest numbered batches a player's session has run. It is kept with the player's record and
// written in the same transaction as what the batch did, so that no batch runs twice, whatever happens to
// the process in between, and it is small whatever the player sends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace apsis::server {

struct BatchWindow {
    static constexpr std::uint64_t kWidth = 64;

    std::uint64_t highest = 0;
    std::uint64_t ran = 0;  // The bit n for the number `highest - n`.

    // A session starts with its login, and nothing of it comes before that.
    static BatchWindow startingAt(std::uint64_t login);

    void mark(std::uint64_t number);
    // Whether it has run, or is too old to tell.
    bool isSpent(std::uint64_t number) const;

    // As the record keeps it: the highest in decimals and the bits in hexadecimal, since a number of the
    // record's JSON does not hold 64 bits.
    std::string toStored() const;
    static BatchWindow fromStored(std::string_view stored);

    bool operator==(const BatchWindow&) const = default;
};

}  // namespace apsis::server
