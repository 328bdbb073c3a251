/*
 * Keeps a record's fields in a vector, in order, with a hash index beside it that only searches
 * fill. Every lookup and write goes through one search, whose answer equals the number of entries
 * when the key is absent. Appending leaves indexed positions valid; removal does not, so it drops
 * the index.
 */
#include "base/value_storage.h"

namespace apsis::detail {

std::size_t RecordBox::positionOf(std::string_view key) const {
    if (entries_.size() < kIndexedFrom) {
        std::size_t position = 0;
        while (position < entries_.size() && entries_[position].first != key) ++position;
        return position;
    }
    const std::hash<std::string_view> hash;
    // The index's size is also the next position to add, so a search adds just the fields appended
    // since the last one.
    while (index_.size() < entries_.size())
        index_.emplace(hash(entries_[index_.size()].first), index_.size());
    // Different keys may share a hash, so the key itself decides.
    for (auto [match, end] = index_.equal_range(hash(key)); match != end; ++match) {
        if (entries_[match->second].first == key) return match->second;
    }
    return entries_.size();
}

const Value* RecordBox::find(std::string_view key) const {
    const std::size_t position = positionOf(key);
    return position < entries_.size() ? &entries_[position].second : nullptr;
}

void RecordBox::set(std::string_view key, Value value) {
    const std::size_t position = positionOf(key);
    if (position < entries_.size()) {
        entries_[position].second = std::move(value);
    } else {
        entries_.emplace_back(std::string(key), std::move(value));
    }
}

bool RecordBox::erase(std::string_view key) {
    const std::size_t position = positionOf(key);
    if (position == entries_.size()) return false;
    // Releasing the value may run a destructor that reads this record, so it goes last.
    const Value removed = std::move(entries_[position].second);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    index_.clear();
    return true;
}

void RecordBox::clear() {
    // The old fields die on return, when both the entries and the index are already empty.
    const Value::Entries removed = std::exchange(entries_, {});
    index_.clear();
}

}  // namespace apsis::detail
