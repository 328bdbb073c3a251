/*
 * Splits addresses by cutting pieces off a view of the text, and does small repairs on whole
 * addresses. `parseUrl` takes the scheme from the front, then the fragment, query and path from
 * the back, and leaves the host and port to `parseAuthority`. Nothing is percent-decoded on the
 * way.
 */
#include "platform/url.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "base/text.h"

namespace apsis {
namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr int kMaxPort = 65535;

bool isAlphanumeric(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAlphanumericOr(char c, std::string_view others) {
    return isAlphanumeric(c) || others.find(c) != others.npos;
}

std::optional<int> parsePort(std::string_view digits) {
    int port = 0;
    const char* end = digits.data() + digits.size();
    // The digits must be used up, so "80a" fails. Empty or overflowing text leaves `port` at 0,
    // which the lower bound refuses.
    if (std::from_chars(digits.data(), end, port).ptr != end || port < 1 || port > kMaxPort)
        return std::nullopt;
    return port;
}

int defaultPort(std::string_view scheme) {
    if (scheme == "http" || scheme == "ws") return 80;
    if (scheme == "https" || scheme == "wss") return 443;
    // No port means that the scheme is not supported; `parseUrl` relies on this to refuse it.
    return 0;
}

bool parseAuthority(std::string_view authority, Url& url) {
    std::string_view host = authority;
    // The last colon starts the port unless the text ends in a bracket: "[::1]:8080" has port
    // 8080, while "[::1]" has none and keeps the default.
    if (const auto colon = authority.rfind(':'); colon != authority.npos && authority.back() != ']') {
        const auto port = parsePort(authority.substr(colon + 1));
        if (!port) return false;
        url.port = *port;
        host = authority.substr(0, colon);
    }
    const bool bracketed = host.starts_with('[') && host.ends_with(']');
    if (bracketed) host = host.substr(1, host.size() - 2);
    url.host = host;
    // Colons pass only inside brackets, so a bare "::1" is refused. So is an "@", and with it any
    // address that carries a user name. Bytes from 0x80 up let international names through
    // unencoded.
    return !host.empty() && std::all_of(host.begin(), host.end(), [bracketed](char c) {
        const bool is_international = static_cast<unsigned char>(c) >= 0x80;
        return is_international || isAlphanumericOr(c, bracketed ? ":." : "-._");
    });
}

}  // namespace

std::string Url::target() const {
    return query.empty() ? path : path + "?" + query;
}

std::string Url::authority() const {
    const bool is_ipv6 = host.find(':') != std::string::npos;
    return fmt::format("{}:{}", is_ipv6 ? '[' + host + ']' : host, port);
}

std::string urlScheme(std::string_view text) {
    const auto end = text.find(kSchemeEnd);
    if (end == text.npos) return {};
    const std::string_view scheme = text.substr(0, end);
    const bool valid =
        std::all_of(scheme.begin(), scheme.end(), [](char c) { return isAlphanumericOr(c, "+-."); });
    return valid ? toLower(scheme) : "";
}

std::optional<Url> parseUrl(std::string_view text) {
    Url url;
    url.scheme = urlScheme(text);
    url.port = defaultPort(url.scheme);
    if (url.port == 0) return std::nullopt;

    // The scheme is plain ASCII by now and lowering it kept its length, so its size also fits the
    // original text.
    text.remove_prefix(url.scheme.size() + kSchemeEnd.size());
    text = text.substr(0, text.find('#'));
    if (const auto mark = text.find('?'); mark != text.npos) {
        url.query = text.substr(mark + 1);
        text = text.substr(0, mark);
    }
    const auto slash = text.find('/');
    url.path = slash == text.npos ? "/" : text.substr(slash);
    if (!parseAuthority(text.substr(0, slash), url)) return std::nullopt;
    return url;
}

bool isWebAddress(std::string_view text) {
    const auto url = parseUrl(text);
    // Of the four schemes that `parseUrl` accepts, only "http" and "https" begin this way.
    return url && url->scheme.starts_with("http");
}

std::string withQuery(std::string_view url, std::string_view query) {
    return fmt::format("{}{}{}", url, url.find('?') == url.npos ? '?' : '&', query);
}

std::string escapeUrl(std::string_view url) {
    // Keeping "%" leaves existing escapes as they are instead of escaping them twice.
    return percentEncode(url, "-_.~:/?#[]@!$&'()*+,;=%");
}

}  // namespace apsis
