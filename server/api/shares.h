// How much of a player's message board and mailbox each sender may take. Both have room for a few dozen
// entries, and a sender who could fill them alone would push out, or keep out, what everybody else sent.
#pragma once

#include <string_view>

#include "base/value.h"

namespace apsis::server {

// Entries, of which the newest come first, that keep the sender's uid under "by_uid".
class Board {
public:
    static constexpr std::size_t kLength = 60;
    // Others write on a board, which every request of its owner reads: its bytes are bounded as well.
    static constexpr std::size_t kBytes = std::size_t{64} << 10;
    // What another sender may hold of it. The owner may hold the whole board.
    static constexpr std::size_t kSenderLength = 10;
    static constexpr std::size_t kSenderBytes = std::size_t{16} << 10;

    Board(Value::List& entries, std::string_view owner_uid) : entries_(entries), owner_uid_(owner_uid) {}

    // Puts a message on top. What has to go for it is the sender's own oldest beyond its share, and then,
    // while the board is too large, the oldest of whoever holds the most.
    void post(const Value& message);

private:
    struct Holding {
        std::size_t entries = 0;
        std::size_t bytes = 0;
    };

    Holding holdingOf(std::string_view sender_uid) const;
    bool isTooLarge() const;
    void dropOldestOf(std::string_view sender_uid);
    void dropOldestOfLargestHolder();

    Value::List& entries_;
    std::string_view owner_uid_;
};

// A mailbox holds gifts, which cannot be thrown out to make room.
inline constexpr std::size_t kMailboxSize = 20;
inline constexpr std::size_t kMailboxSenderSize = 5;

// Whether the gifts waiting in a mailbox leave room for one more from this sender.
bool hasRoomInMailbox(const Value& mailbox, std::string_view sender_uid);

}  // namespace apsis::server
