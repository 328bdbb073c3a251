/*
 * Tells the game's own requests by the host they were sent to and the page that sent them.
 * onlyFromOwnPages wraps a route so that isFromOwnPage runs before it, and a refused request never
 * reaches the route.
 */
#include "server/own_pages.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

#include "core/settings.h"
#include "platform/url.h"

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

// Nobody but the owner of this machine's network decides where an address leads.
bool isAddress(const std::string& name) {
    unsigned char parsed[sizeof(in6_addr)];
    return inet_pton(AF_INET, name.c_str(), parsed) == 1 || inet_pton(AF_INET6, name.c_str(), parsed) == 1;
}

}  // namespace

bool isOwnHost(std::string_view host) {
    const std::optional<Url> url = parseUrl("http://" + std::string(host));
    if (!url) return false;
    // Settings whose URL cannot be parsed add no name; addresses and "localhost" still count.
    const std::optional<Url> configured = parseUrl(settings().server_url);
    return isAddress(url->host) || equalsIgnoringCase(url->host, "localhost") ||
           (configured && equalsIgnoringCase(url->host, configured->host));
}

bool isFromOwnPage(const Request& request) {
    // The host comes first: the origin is later compared with it, and a foreign name pointed at
    // this machine would match itself.
    if (!isOwnHost(request.host)) return false;
    const std::string_view origin = trimmed(request.origin);
    if (origin.empty() || origin == "*") return true;
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (origin.size() > scheme.size() && equalsIgnoringCase(origin.substr(0, scheme.size()), scheme))
            return equalsIgnoringCase(origin.substr(scheme.size()), request.host);
    }
    // An opaque origin, which browsers send as "null", has neither scheme and ends here.
    return false;
}

bool isJsonBody(const Request& request) {
    const std::string_view type = request.content_type;
    // Parameters are cut off, so "application/json; charset=utf-8" counts as JSON.
    return equalsIgnoringCase(trimmed(type.substr(0, type.find(';'))), "application/json");
}

RouteTable::mapped_type onlyFromOwnPages(RouteTable::mapped_type route) {
    return [route = std::move(route)](World& world, const Request& request) {
        if (!isFromOwnPage(request)) return Response::error(Status::kForbidden, "Not the game's own page");
        return route(world, request);
    };
}

}  // namespace apsis::server
