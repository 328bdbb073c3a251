// The built content: pictures, music, story and help pages.
#pragma once

#include <filesystem>
#include <string_view>

#include "server/http.h"

namespace apsis::server {

// The file at `path`, whose escapes are undone, below a folder. No path and no link leads out of it.
Response serveFile(const std::filesystem::path& folder, std::string_view path);

}  // namespace apsis::server
