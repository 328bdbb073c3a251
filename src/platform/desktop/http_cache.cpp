/*
 * Keeps downloaded answers as files, so that a later request can reuse the body or ask the server
 * whether it still holds. `store` works out from the headers until when an answer is fresh and
 * writes it, or deletes the file when keeping it would not help. `find` reads it back and hands it
 * out even when stale, so the caller has to ask `isFresh` first. The folder is trimmed just once,
 * in the constructor, and may outgrow its capacity while the cache is in use.
 */
#include "platform/desktop/http_cache.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <tuple>
#include <vector>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/text.h"
#include "platform/files.h"
#include "platform/form.h"

namespace apsis {
namespace {

namespace fs = std::filesystem;

std::int64_t nowSeconds() {
    return currentClock().wallMs() / kMsPerSecond;
}

std::string header(const HttpHeaders& headers, const std::string& name) {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

// Gives 0 when no number starts the text or it does not fit the type, since `from_chars` then
// leaves `number` alone. "300, public" gives 300.
template <class Number>
Number leadingNumber(std::string_view text) {
    Number number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// The result may be zero or negative, which makes the answer stale at once. With "max-age=600" and
// "Age: 100" 500 seconds remain. "max-age" wins over "Expires", which is read only without it.
std::int64_t lifetimeSeconds(const HttpHeaders& headers) {
    constexpr std::string_view kMaxAge = "max-age=";
    const std::string control = toLower(header(headers, "cache-control"));
    if (contains(control, "no-cache")) return 0;
    if (const auto at = control.find(kMaxAge); at != control.npos) {
        return std::int64_t{leadingNumber<unsigned>(control.substr(at + kMaxAge.size()))} -
               leadingNumber<unsigned>(header(headers, "age"));
    }
    // `curl_getdate` gives -1 for a missing or unreadable date. Without "Expires" the lifetime is
    // 0, and without "Date" the local clock stands in.
    const std::int64_t expires = curl_getdate(header(headers, "expires").c_str(), nullptr);
    const std::int64_t date = curl_getdate(header(headers, "date").c_str(), nullptr);
    return expires < 0 ? 0 : expires - (date < 0 ? nowSeconds() : date);
}

// Our requests never differ in their headers, so of all "Vary" values only "*" matters.
bool forbidsStoring(const HttpHeaders& headers) {
    return contains(toLower(header(headers, "cache-control")), "no-store") || header(headers, "vary") == "*";
}

// A folder that cannot be opened yields no entries, so there is nothing to trim.
void trimFolder(const fs::path& folder, std::uintmax_t capacity) {
    std::error_code error;
    std::vector<std::tuple<fs::file_time_type, std::uintmax_t, fs::path>> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const auto size = entry.file_size(error);
        if (!error) files.emplace_back(entry.last_write_time(error), size, entry.path());
    }
    // Sorting through reverse iterators puts the newest file first.
    std::sort(files.rbegin(), files.rend());
    std::uintmax_t total = 0;
    for (const auto& [written, size, path] : files) {
        // A removed file still counts, so everything older than the first one over the limit goes
        // too. With a capacity of 100 and sizes 60, 50 and 10 from the newest on, the totals are
        // 60, 110 and 120, and the last two go.
        total += size;
        if (total > capacity) fs::remove(path, error);
    }
}

}  // namespace

bool CachedAnswer::isFresh() const {
    return nowSeconds() < fresh_until;
}

HttpCache::HttpCache(fs::path folder, std::uintmax_t capacity) : folder_(std::move(folder)) {
    trimFolder(folder_, capacity);
}

// A file is one line of form fields, then the body.

std::optional<CachedAnswer> HttpCache::find(const std::string& url) const {
    auto content = readWholeFile(fileFor(url));
    const auto line_end = content ? content->find('\n') : std::string::npos;
    if (line_end == std::string::npos) return std::nullopt;

    const Form facts = Form::decode(std::string_view(*content).substr(0, line_end));
    content->erase(0, line_end + 1);
    // Different addresses can hash to one file name, so the address inside must match. The size
    // exposes a body that was cut short.
    if (facts.get("url") != url || facts.get("size") != std::to_string(content->size())) return std::nullopt;
    return CachedAnswer{leadingNumber<std::int64_t>(facts.get("fresh_until")), facts.get("etag"),
                        facts.get("last_modified"), std::move(*content)};
}

// `answer` may be an earlier one that the server has just confirmed. Its validators then stay
// unless the headers bring new ones, while `fresh_until` is worked out anew either way.
void HttpCache::store(const std::string& url, const HttpHeaders& headers, CachedAnswer answer) {
    answer.fresh_until = nowSeconds() + lifetimeSeconds(headers);
    if (headers.contains("etag")) answer.etag = headers.at("etag");
    if (headers.contains("last-modified")) answer.last_modified = headers.at("last-modified");

    // A stale answer without a validator could not even be confirmed, so keeping it would gain
    // nothing.
    const bool reusable = answer.isFresh() || !answer.etag.empty() || !answer.last_modified.empty();
    if (!reusable || forbidsStoring(headers)) {
        std::error_code ignored;
        fs::remove(fileFor(url), ignored);
        return;
    }
    const Form facts{{"url", url},
                     {"size", std::to_string(answer.body.size())},
                     {"fresh_until", std::to_string(answer.fresh_until)},
                     {"etag", answer.etag},
                     {"last_modified", answer.last_modified}};
    // An answer that cannot be kept is simply downloaded again.
    (void)replaceFile(fileFor(url), facts.encode() + '\n' + answer.body);
}

// The hash in hexadecimal keeps slashes and long addresses out of the file name.
fs::path HttpCache::fileFor(const std::string& url) const {
    return folder_ / fmt::format("{:016x}", std::hash<std::string>{}(url));
}

}  // namespace apsis
