/*
 * Serves files from an installation folder found by walking up from the running program; both
 * lookups go through `pathInside`, so a path that leads out of its folder gives nothing.
 */
#include "platform/folder_bundle.h"

#include "platform/files.h"

namespace apsis {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEmbeddedFolder = "embedded";

}  // namespace

fs::path FolderBundle::findInstallation() {
    std::error_code error;
    fs::path folder = fs::read_symlink("/proc/self/exe", error);
    // A program at /opt/a/bin/game looks for /opt/a/bin/content/embedded, then
    // /opt/a/content/embedded, and so on up to the root. If the link cannot be read, the path is
    // empty and the loop is skipped.
    while (folder.has_relative_path()) {
        folder = folder.parent_path();
        if (fs::is_directory(folder / "content" / kEmbeddedFolder, error)) return folder / "content";
    }
    return {};
}

std::optional<std::string> FolderBundle::read(std::string_view path) const {
    const auto file = pathInside(installation_ / kEmbeddedFolder, path);
    return file ? readWholeFile(*file).toOptional() : std::nullopt;
}

std::optional<std::string> FolderBundle::installedFileUrl(std::string_view folder,
                                                          std::string_view path) const {
    std::error_code error;
    const auto file = pathInside(installation_ / folder, path);
    if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
    return fileUrlOf(fs::absolute(*file, error));
}

}  // namespace apsis
