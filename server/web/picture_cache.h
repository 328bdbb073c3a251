// The pictures lately made, by what they were made from: a client shows the same avatar again and again,
// and drawing one is dear. Bounded in bytes; the least lately asked for goes first.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

namespace apsis::server {

class PictureCache {
public:
    using File = std::shared_ptr<const std::string>;

    explicit PictureCache(std::size_t max_bytes) : max_bytes_(max_bytes) {}

    // Null when it is not kept.
    File find(const std::string& key);
    // A file larger than the whole cache is not kept.
    void keep(const std::string& key, File file);

private:
    struct Entry {
        File file;
        std::list<std::string>::iterator use;
    };

    void forget(std::map<std::string, Entry>::iterator entry);

    std::size_t max_bytes_;
    std::size_t bytes_ = 0;
    std::map<std::string, Entry> entries_;
    std::list<std::string> uses_;  // The latest first.
};

}  // namespace apsis::server
