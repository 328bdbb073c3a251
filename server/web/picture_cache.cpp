/*
 * A map finds a picture by its key and a list orders the keys by use; both change together, and
 * bytes_ stays the sum of the sizes held.
 */
#include "server/web/picture_cache.h"

namespace apsis::server {

PictureCache::File PictureCache::find(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    // Splicing moves the node without invalidating the iterator that the entry holds.
    uses_.splice(uses_.begin(), uses_, found->second.use);
    return found->second.file;
}

void PictureCache::keep(const std::string& key, File file) {
    // The old file goes first, so its bytes aren't counted twice, even when the new one is then
    // turned down.
    if (const auto found = entries_.find(key); found != entries_.end()) forget(found);
    if (!file || file->size() > max_bytes_) return;
    while (bytes_ + file->size() > max_bytes_) forget(entries_.find(uses_.back()));
    bytes_ += file->size();
    uses_.push_front(key);
    entries_.emplace(key, Entry{std::move(file), uses_.begin()});
}

void PictureCache::forget(std::map<std::string, Entry>::iterator entry) {
    bytes_ -= entry->second.file->size();
    uses_.erase(entry->second.use);
    entries_.erase(entry);
}

}  // namespace apsis::server
