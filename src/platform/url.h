// Taking addresses apart and checking them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/url.h"

namespace apsis {

struct Url {
    std::string scheme;  // In lower case.
    std::string host;    // Without the brackets of an IPv6 address.
    int port = 0;        // The scheme's own when the address names none.
    std::string path;    // Begins with "/"; still percent-encoded.
    std::string query;   // Without the "?".

    // The path with its query, as a request line carries them.
    std::string target() const;
    // The host with the port, as a "Host" header carries them: an IPv6 address in brackets.
    std::string authority() const;
};

// Splits an absolute "http", "https", "ws" or "wss" address; anything else gives nothing.
std::optional<Url> parseUrl(std::string_view text);

// The part before "://" in lower case, or empty text.
std::string urlScheme(std::string_view text);

// Whether this is a well-formed "http" or "https" address.
bool isWebAddress(std::string_view text);

// Appends an encoded query after "?", or after "&" when the address already has one.
std::string withQuery(std::string_view url, std::string_view query);

// Escapes only what no address can hold (blanks, control and non-ASCII bytes, quotes and the like).
std::string escapeUrl(std::string_view url);

}  // namespace apsis
