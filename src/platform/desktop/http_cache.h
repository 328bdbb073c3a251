// A private HTTP cache on disk, one file for each address.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace apsis {

// By name in lower case.
using HttpHeaders = std::map<std::string, std::string>;

struct CachedAnswer {
    std::int64_t fresh_until = 0;  // Seconds since 1970.
    std::string etag = {};
    std::string last_modified = {};
    std::string body = {};

    // A stale answer may only be used once the server has confirmed it.
    bool isFresh() const;
};

class HttpCache {
public:
    static constexpr std::uintmax_t kDefaultCapacity = std::uintmax_t{256} << 20;

    // Trims the folder to `capacity` bytes, oldest files first.
    explicit HttpCache(std::filesystem::path folder, std::uintmax_t capacity = kDefaultCapacity);

    std::optional<CachedAnswer> find(const std::string& url) const;
    // Keeps a fresh or newly confirmed answer if its headers allow and make that useful, and forgets
    // the address otherwise.
    void store(const std::string& url, const HttpHeaders& headers, CachedAnswer answer);

private:
    std::filesystem::path fileFor(const std::string& url) const;

    std::filesystem::path folder_;
};

}  // namespace apsis
