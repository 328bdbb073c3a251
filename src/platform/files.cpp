#include "platform/files.h"

#include <unistd.h>
#include <cstdlib>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/url.h"

namespace apsis {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileScheme = "file://";

Failure failureAt(const fs::path& path, std::string_view reason) {
    return {fmt::format("{}: {}", path.string(), reason)};
}

}  // namespace

Expected<std::string> readWholeFile(const fs::path& path, std::size_t max_bytes) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return failureAt(path, error.message());
    if (size > max_bytes) return failureAt(path, "the file is too large");

    std::string content(static_cast<std::size_t>(size), '\0');
    std::ifstream file(path, std::ios::binary);
    if (!file.read(content.data(), static_cast<std::streamsize>(size))) return failureAt(path, "cannot read");
    return content;
}

Expected<void> replaceFile(const fs::path& path, std::string_view content) {
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) return failureAt(path.parent_path(), error.message());

    // Two games may share a folder, so each process has its own draft.
    const fs::path draft = path.parent_path() / fmt::format(".{}.{}", path.filename().string(), getpid());
    std::ofstream file(draft, std::ios::binary | std::ios::trunc);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    file.close();
    if (file) fs::rename(draft, path, error);
    if (file && !error) return {};

    Failure failure = failureAt(path, error ? error.message() : std::strerror(errno));
    fs::remove(draft, error);
    return failure;
}

std::optional<fs::path> pathInside(const fs::path& folder, std::string_view relative) {
    if (relative.find('\0') != relative.npos) return std::nullopt;
    const fs::path normal = fs::path(relative).lexically_normal();
    if (normal.empty() || normal.has_root_path() || *normal.begin() == "..") return std::nullopt;
    return folder / normal;
}

fs::path defaultStorageFolder() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return fs::path(value ? value : "");
    };
    if (fs::path home = variable("APSIS_HOME"); !home.empty()) return home;
    const fs::path data = variable("XDG_DATA_HOME");
    return (data.is_absolute() ? data : variable("HOME") / ".local/share") / "apsis";
}

std::string fileUrlOf(const fs::path& absolute) {
    std::string url(kFileScheme);
    for (const fs::path& part : absolute.relative_path()) url += '/' + percentEncode(part.string());
    return url;
}

fs::path pathOfFileUrl(std::string_view url) {
    url.remove_prefix(kFileScheme.size());
    return percentDecode(url.substr(0, url.find_first_of("?#")));
}

}  // namespace apsis
