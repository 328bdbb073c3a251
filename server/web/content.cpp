#include "server/web/content.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "base/text.h"
#include "core/md5.h"
#include "platform/files.h"
#include "server/features.h"
#include "server/world.h"

namespace apsis::server {
namespace {

namespace fs = std::filesystem;

constexpr std::pair<std::string_view, std::string_view> kMediaTypes[] = {
    {".css", "text/css"},          {".html", "text/html; charset=utf-8"},
    {".jpg", "image/jpeg"},        {".js", "text/javascript; charset=utf-8"},
    {".json", "application/json"}, {".mp3", "audio/mpeg"},
    {".png", "image/png"},         {".svg", "image/svg+xml"},
    {".wasm", "application/wasm"}, {".xml", "application/xml"},
};

constexpr std::string_view kCompressedSuffix = ".gz";
constexpr std::string_view kGzip = "gzip";
// Half of a SHA-256 digest tells two builds of a file apart as well as the whole would.
constexpr std::size_t kValidatorDigits = 32;
// Fewer digits in a name could match the digest by chance.
constexpr std::size_t kMinNamedDigits = 8;
constexpr std::string_view kKeptForGood = "public, max-age=31536000, immutable";
constexpr std::string_view kCheckedAtEachUse = "no-cache";

std::string mediaType(const fs::path& file) {
    for (const auto& [extension, type] : kMediaTypes) {
        if (file.extension() == extension) return std::string(type);
    }
    return "application/octet-stream";
}

bool isBelow(const fs::path& file, const fs::path& folder) {
    return std::ranges::mismatch(folder, file).in1 == folder.end();
}

// The regular file that `file` names, if it lies below `root` once its links are followed.
std::optional<fs::path> fileBelow(const fs::path& root, const fs::path& file) {
    std::error_code error;
    fs::path found = fs::canonical(file, error);
    if (error || !isBelow(found, root) || !fs::is_regular_file(found, error)) return std::nullopt;
    return found;
}

std::optional<fs::path> findFile(const fs::path& folder, std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return std::nullopt;
    fs::path file = root / fs::path(path).relative_path();
    if (fs::is_directory(file, error)) file /= "index.html";
    return fileBelow(root, file);
}

// What tells one build of a file from another without reading it.
struct Stamp {
    std::uintmax_t size = 0;
    fs::file_time_type written;

    bool operator==(const Stamp&) const = default;
};

std::optional<Stamp> stampOf(const fs::path& file) {
    std::error_code error;
    Stamp stamp{.size = fs::file_size(file, error)};
    if (!error) stamp.written = fs::last_write_time(file, error);
    return error ? std::nullopt : std::optional(stamp);
}

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr)) {
        throw std::runtime_error("a file's digest could not be made");
    }
    return zunMd5::rstr2hex({reinterpret_cast<const char*>(digest), length});
}

// Each file is read for its digest once for each build of it that is asked for.
class Digests {
public:
    std::optional<std::string> of(const fs::path& file, const Stamp& stamp) {
        {
            const std::lock_guard lock(mutex_);
            const auto known = digests_.find(file);
            if (known != digests_.end() && known->second.stamp == stamp) return known->second.hex;
        }
        const Expected<std::string> bytes = readWholeFile(file);
        if (!bytes) return std::nullopt;
        std::string hex = sha256Hex(*bytes);
        const std::lock_guard lock(mutex_);
        digests_.insert_or_assign(file, Known{stamp, hex});
        return hex;
    }

private:
    struct Known {
        Stamp stamp;
        std::string hex;
    };

    std::mutex mutex_;
    std::map<fs::path, Known> digests_;
};

Digests& digests() {
    static Digests instance;
    return instance;
}

// The bytes of each file that answers are sending, read once for all of them: so clients that ask for a
// large file and read nothing hold one copy of it between them, whatever else bounds what they hold.
class SharedFiles {
public:
    std::shared_ptr<const std::string> of(const fs::path& file, const Stamp& stamp) {
        const std::lock_guard lock(mutex_);
        std::erase_if(files_, [](const auto& entry) { return entry.second.bytes.expired(); });
        const auto known = files_.find(file);
        if (known != files_.end() && known->second.stamp == stamp) {
            if (auto bytes = known->second.bytes.lock()) return bytes;
        }
        Expected<std::string> read = readWholeFile(file);
        if (!read) return nullptr;
        auto bytes = std::make_shared<const std::string>(std::move(*read));
        files_.insert_or_assign(file, Sent{stamp, bytes});
        return bytes;
    }

private:
    struct Sent {
        Stamp stamp;
        std::weak_ptr<const std::string> bytes;
    };

    std::mutex mutex_;
    std::map<fs::path, Sent> files_;
};

SharedFiles& sharedFiles() {
    static SharedFiles instance;
    return instance;
}

// The compressed copy beside the file, unless it is older than the file and so may be of another build.
std::optional<fs::path> compressedCopy(const fs::path& file, const Stamp& stamp) {
    fs::path copy = file;
    copy += kCompressedSuffix;
    const std::optional<fs::path> found = fileBelow(file.parent_path(), copy);
    if (!found) return std::nullopt;
    const std::optional<Stamp> copy_stamp = stampOf(*found);
    return copy_stamp && copy_stamp->written >= stamp.written ? found : std::nullopt;
}

// An encoding is acceptable where the header names it, or "*", with a weight above 0; a name says more than
// "*". Without the header, only the identity is sure to be understood.
bool acceptsGzip(std::string_view header) {
    std::optional<bool> named;
    std::optional<bool> any;
    for (const std::string& item : split(header, ",")) {
        const std::vector<std::string> parameters = split(item, ";");
        const std::string coding = toLower(trimmed(parameters[0]));
        bool is_weighted = true;
        for (std::size_t at = 1; at < parameters.size(); ++at) {
            const std::string parameter = toLower(trimmed(parameters[at]));
            if (!parameter.starts_with("q=")) continue;
            const std::string_view weight = std::string_view(parameter).substr(2);
            is_weighted = weight.find_first_not_of("0.") != std::string_view::npos;
        }
        if (coding == kGzip || coding == "x-gzip") named = is_weighted;
        if (coding == "*") any = is_weighted;
    }
    return named.value_or(any.value_or(false));
}

// Whether the request holds the copy whose validator is `etag`. The comparison is the weak one, as it is
// for this header.
bool holds(std::string_view if_none_match, std::string_view etag) {
    for (const std::string& item : split(if_none_match, ",")) {
        std::string_view tag = trimmed(item);
        if (tag == "*") return true;
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (tag == etag) return true;
    }
    return false;
}

// "NAME.HEX.EXT", where HEX is the start of the digest.
bool isNamedForDigest(const fs::path& file, std::string_view hex) {
    const std::string inner = file.stem().extension().string();
    if (inner.size() < 1 + kMinNamedDigits) return false;
    const std::string_view digits = std::string_view(inner).substr(1);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos && hex.starts_with(digits);
}

}  // namespace

Response serveFile(const fs::path& folder, std::string_view path) {
    const Response not_found = Response::error(Status::kNotFound, "Not found");
    const std::optional<fs::path> file = findFile(folder, path);
    if (!file) return not_found;
    Expected<std::string> bytes = readWholeFile(*file);
    return bytes ? Response{.content_type = mediaType(*file), .body = std::move(*bytes)} : not_found;
}

Response serveStatic(const fs::path& folder, std::string_view path, const Request& request) {
    const Response not_found = Response::error(Status::kNotFound, "Not found");
    const std::optional<fs::path> file = findFile(folder, path);
    const std::optional<Stamp> stamp = file ? stampOf(*file) : std::nullopt;
    const std::optional<std::string> hex = stamp ? digests().of(*file, *stamp) : std::nullopt;
    if (!hex) return not_found;

    const std::optional<fs::path> compressed = compressedCopy(*file, *stamp);
    const bool is_compressed = compressed && acceptsGzip(request.accept_encoding);
    // Each form of the file is a representation of its own, with a validator of its own.
    const std::string etag =
        fmt::format("\"{}{}\"", hex->substr(0, kValidatorDigits), is_compressed ? "-gzip" : "");
    Response answer{
        .content_type = mediaType(*file),
        .cache_control = std::string(isNamedForDigest(*file, *hex) ? kKeptForGood : kCheckedAtEachUse),
        .etag = etag,
        .vary = compressed ? "Accept-Encoding" : "",
    };
    if (holds(request.if_none_match, etag)) {
        answer.status = Status::kNotModified;
        return answer;
    }
    const fs::path& sent = is_compressed ? *compressed : *file;
    const std::optional<Stamp> sent_stamp = is_compressed ? stampOf(sent) : stamp;
    answer.file = sent_stamp ? sharedFiles().of(sent, *sent_stamp) : nullptr;
    if (!answer.file) return not_found;
    if (is_compressed) answer.content_encoding = kGzip;
    return answer;
}

void installContent(World& world) {
    world.routes["/"] = [](World& world, const Request& request) {
        return serveStatic(world.options.content_folder / "remote", request.path(), request);
    };
    // The sink for statistics.
    world.routes["/collect"] = [](World&, const Request&) { return Response(); };
}

}  // namespace apsis::server
