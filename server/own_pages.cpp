#include "server/own_pages.h"

#include <algorithm>
#include <cctype>

namespace apsis::server {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

bool isFromOwnPage(const Request& request) {
    const std::string_view origin = trimmed(request.origin);
    if (origin.empty() || origin == "*") return true;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (origin.size() > scheme.size() && equalsIgnoringCase(origin.substr(0, scheme.size()), scheme))
            return equalsIgnoringCase(origin.substr(scheme.size()), request.host);
    }
    return false;
}

bool isJsonBody(const Request& request) {
    const std::string_view type = request.content_type;
    return equalsIgnoringCase(trimmed(type.substr(0, type.find(';'))), "application/json");
}

}  // namespace apsis::server
