/*
 * Ranks open sockets by unsent bytes in an ordered map, whose last element is the next to be
 * closed. Adding or sending a message moves the socket's entry to its new rank and adjusts the
 * running sums. Closing removes the entry for good.
 */
#include "server/shell/backlogs.h"

#include <utility>

namespace apsis::server {

Backlogs::Backlog::~Backlog() {
    close();
}

// A socket is as far behind as the texts and entries of its queue, whether or not it shares them.
bool Backlogs::Backlog::add(std::size_t bytes) {
    if (!entry_ || !entry_->is_open) return false;
    Backlogs& backlogs = *entry_->backlogs;
    ++entry_->messages;
    ++backlogs.entries_;
    backlogs.change(*entry_, entry_->place->first + bytes + kBacklogEntryBytes);
    if (entry_->place->first > backlogs.bounds_.per_socket) backlogs.close(*entry_);
    // Each pass removes one entry, so this ends even if the texts stay large. The socket that just
    // added may be among those closed.
    while (!backlogs.by_bytes_.empty() && backlogs.held() > backlogs.bounds_.total)
        backlogs.close(*std::prev(backlogs.by_bytes_.end())->second);
    return entry_->is_open;
}

void Backlogs::Backlog::sent(std::size_t bytes) {
    if (!entry_ || !entry_->is_open) return;
    --entry_->messages;
    --entry_->backlogs->entries_;
    entry_->backlogs->change(*entry_, entry_->place->first - bytes - kBacklogEntryBytes);
}

void Backlogs::Backlog::close() {
    if (entry_ && entry_->is_open) {
        entry_->close = nullptr;
        entry_->backlogs->close(*entry_);
    }
}

Backlogs::Backlog Backlogs::open(std::function<void()> close) {
    auto entry = std::make_unique<Entry>(Entry{.backlogs = this, .close = std::move(close)});
    entry->place = by_bytes_.emplace(0, entry.get());
    return Backlog(std::move(entry));
}

void Backlogs::change(Entry& entry, std::size_t bytes) {
    // Unsigned wraparound makes this right for a decrease too: going from 132 to 0 takes 132 off
    // the sum.
    unsent_ += bytes - entry.place->first;
    by_bytes_.erase(entry.place);
    entry.place = by_bytes_.emplace(bytes, &entry);
}

void Backlogs::close(Entry& entry) {
    unsent_ -= entry.place->first;
    entries_ -= entry.messages;
    by_bytes_.erase(entry.place);
    entry.is_open = false;
    // Runs last, so that a callback that calls Backlog::close() finds the entry closed and does
    // nothing.
    if (const std::function<void()> close = std::move(entry.close)) close();
}

}  // namespace apsis::server
