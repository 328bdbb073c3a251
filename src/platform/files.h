// Whole files by path, for the backends. Game code goes through `Storage` and `Bundle`.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expected.h"

namespace apsis {

// Refuses anything but a regular file, so that a device or a pipe cannot stall the reader.
Expected<std::string> readWholeFile(const std::filesystem::path& path,
                                    std::size_t max_bytes = std::size_t{256} << 20);

// Writes beside the file and renames, creating its folder when needed.
Expected<void> replaceFile(const std::filesystem::path& path, std::string_view content);

// `relative` resolved against `folder`, unless it leads out of it.
std::optional<std::filesystem::path> pathInside(const std::filesystem::path& folder,
                                                std::string_view relative);

// `APSIS_HOME` when it is set, else "apsis" in the XDG data folder.
std::filesystem::path defaultStorageFolder();

std::string fileUrlOf(const std::filesystem::path& absolute);
std::filesystem::path pathOfFileUrl(std::string_view url);

}  // namespace apsis
