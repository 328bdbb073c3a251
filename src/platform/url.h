// Addresses and their percent-encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace apsis {

struct Url {
    std::string scheme;  ///< In lower case.
    std::string host;    ///< Without the brackets of an IPv6 address.
    int port = 0;        ///< The scheme's own when the address names none.
    std::string path;    ///< Begins with "/"; still percent-encoded.
    std::string query;   ///< Without the "?".

    /// The path with its query, as a request line carries them.
    std::string target() const;
};

/// Splits an absolute "http", "https", "ws" or "wss" address; anything else gives nothing.
std::optional<Url> parseUrl(std::string_view text);

/// The part before "://" in lower case, or empty text.
std::string urlScheme(std::string_view text);

/// Whether this is a well-formed "http" or "https" address.
bool isWebAddress(std::string_view text);

/// Escapes all but letters, digits and "-_.~": the form for one value of a query.
std::string percentEncode(std::string_view text);

/// Escapes only what no address can hold (blanks, control and non-ASCII bytes, quotes and the like).
std::string escapeUrl(std::string_view url);

/// Undoes every escape. A "%" that begins none stays as it is.
std::string percentDecode(std::string_view text);

}  // namespace apsis
