/*
 * Escaping works byte by byte, and queries are built on it: names and values are encoded before
 * "=" and "&" join them and decoded only after the split, so either sign inside a value survives
 * the round trip.
 */
#include "base/url.h"

#include <fmt/format.h>

#include <charconv>

#include "base/text.h"

namespace apsis {

std::string percentEncode(std::string_view text, std::string_view keep) {
    std::string encoded;
    for (const char c : text) {
        const bool is_alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (is_alphanumeric || keep.find(c) != keep.npos) {
            encoded += c;
        } else {
            // The cast keeps a byte above 0x7F from turning negative: 0xD0 gives "%D0".
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string percentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        // "%4" fails the bound and "%4G" stops from_chars after one digit, so neither is an
        // escape.
        const bool is_escape = text[i] == '%' && i + 2 < text.size() &&
                               std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
        decoded += is_escape ? static_cast<char>(byte) : text[i];
        if (is_escape) i += 2;
    }
    return decoded;
}

std::string encodeQuery(const QueryFields& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields)
        pairs.push_back(percentEncode(name) + "=" + percentEncode(value));
    return join(pairs, "&");
}

QueryFields decodeQuery(std::string_view query) {
    QueryFields fields;
    // Blanks go in before decoding, so "%2B" still comes out as a plus.
    for (const std::string& pair : split(replaceAll(query, "+", " "), "&")) {
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        // Only the first "=" splits: "a=b=c" gives "a" and "b=c".
        fields.emplace_back(percentDecode(pair.substr(0, equals)),
                            equals == pair.npos ? "" : percentDecode(pair.substr(equals + 1)));
    }
    return fields;
}

}  // namespace apsis
