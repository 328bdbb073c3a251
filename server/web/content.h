// The built content: pictures, music, story and help pages, and the browser version's site.
#pragma once

#include <filesystem>
#include <string_view>

#include "server/http.h"

namespace apsis::server {

// The file at `path`, whose escapes are undone, below a folder. No path and no link leads out of it.
Response serveFile(const std::filesystem::path& folder, std::string_view path);

// The same file as a browser keeps it: with a strong validator, which a request that holds it already is
// answered by 304 alone, and from the compressed copy that the build made beside it ("NAME.gz") when the
// client accepts gzip. A file whose name carries the start of its content's digest ("NAME.HEX.EXT") may be
// kept for good; any other is checked again at each use.
Response serveStatic(const std::filesystem::path& folder, std::string_view path, const Request& request);

}  // namespace apsis::server
