/*
 * Keeps one sender from crowding others out of a board or a mailbox. A board takes every message
 * and then drops old entries, first by the sender's share and then by the limits of the whole,
 * while a mailbox only tells whether one more gift fits. Sizes are counted anew from the entries
 * each time, so there are no totals to keep in step.
 */
#include "server/api/shares.h"

#include <algorithm>
#include <map>
#include <string>

#include "base/json.h"

namespace apsis::server {
namespace {

std::string senderOf(const Value& entry) {
    return entry["by_uid"].textOr();
}

std::size_t bytesOf(const Value& entry) {
    return toJson(entry).size();
}

}  // namespace

void Board::post(const Value& message) {
    entries_.insert(entries_.begin(), message);
    const std::string sender = senderOf(message);
    if (sender != owner_uid_) {
        // An eleventh entry costs the sender its oldest. The last one stays even when it alone
        // exceeds the byte share, and that is the new message, being the newest.
        for (Holding held = holdingOf(sender);
             held.entries > 1 && (held.entries > kSenderLength || held.bytes > kSenderBytes);
             held = holdingOf(sender)) {
            dropOldestOf(sender);
        }
    }
    while (entries_.size() > 1 && isTooLarge()) dropOldestOfLargestHolder();
}

Board::Holding Board::holdingOf(std::string_view sender_uid) const {
    Holding held;
    for (const Value& entry : entries_) {
        if (senderOf(entry) != sender_uid) continue;
        ++held.entries;
        held.bytes += bytesOf(entry);
    }
    return held;
}

// As JSON: the entries with a comma between each two, in brackets.
bool Board::isTooLarge() const {
    // Three entries need two commas and two brackets, which is 1 + 3.
    std::size_t bytes = 1 + entries_.size();
    for (const Value& entry : entries_) bytes += bytesOf(entry);
    return entries_.size() > kLength || bytes > kBytes;
}

void Board::dropOldestOf(std::string_view sender_uid) {
    const auto oldest = std::ranges::find(entries_.rbegin(), entries_.rend(), sender_uid, senderOf);
    // The base of a reverse iterator lies one past its element, hence the step before the
    // conversion.
    if (oldest != entries_.rend()) entries_.erase(std::next(oldest).base());
}

// By the measure that the board is over. Between equal holders, the one with the oldest entry loses it.
void Board::dropOldestOfLargestHolder() {
    const bool by_length = entries_.size() > kLength;
    std::map<std::string, std::size_t> held;
    std::size_t most = 0;
    // Totals only grow, so the highest running total is also the highest final one.
    for (const Value& entry : entries_)
        most = std::max(most, held[senderOf(entry)] += by_length ? 1 : bytesOf(entry));
    const auto oldest = std::ranges::find_if(entries_.rbegin(), entries_.rend(), [&](const Value& entry) {
        return held[senderOf(entry)] == most;
    });
    entries_.erase(std::next(oldest).base());
}

bool hasRoomInMailbox(const Value& mailbox, std::string_view sender_uid) {
    const auto from_sender = std::ranges::count_if(
        mailbox.items(), [&](const Value& gift) { return senderOf(gift) == sender_uid; });
    // The count is signed and the limit is not, hence cmp_less. A sender with five gifts waiting
    // is refused even in a mailbox with room.
    return mailbox.size() < kMailboxSize && std::cmp_less(from_sender, kMailboxSenderSize);
}

}  // namespace apsis::server
