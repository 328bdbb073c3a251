#include "server/web/content.h"

#include <algorithm>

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

std::string mediaType(const fs::path& file) {
    for (const auto& [extension, type] : kMediaTypes) {
        if (file.extension() == extension) return std::string(type);
    }
    return "application/octet-stream";
}

bool isBelow(const fs::path& file, const fs::path& folder) {
    return std::ranges::mismatch(folder, file).in1 == folder.end();
}

}  // namespace

Response serveFile(const fs::path& folder, std::string_view path) {
    const Response not_found = Response::error(Status::kNotFound, "Not found");
    if (path.find('\0') != std::string_view::npos) return not_found;

    std::error_code error;
    const fs::path root = fs::canonical(folder, error);
    if (error) return not_found;
    fs::path file = root / fs::path(path).relative_path();
    if (fs::is_directory(file, error)) file /= "index.html";
    file = fs::canonical(file, error);
    if (error || !isBelow(file, root) || !fs::is_regular_file(file, error)) return not_found;

    Expected<std::string> bytes = readWholeFile(file);
    return bytes ? Response{.content_type = mediaType(file), .body = std::move(*bytes)} : not_found;
}

void installContent(World& world) {
    world.routes["/"] = [](World& world, const Request& request) {
        return serveFile(world.options.content_folder / "remote", request.path());
    };
    // The sink for statistics.
    world.routes["/collect"] = [](World&, const Request&) { return Response(); };
}

}  // namespace apsis::server
