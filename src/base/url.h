// Percent-encoding and query strings, shared by the client and the local server.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace apsis {

using QueryFields = std::vector<std::pair<std::string, std::string>>;

// Encodes every byte but ASCII letters, digits and those in `keep`.
std::string percentEncode(std::string_view text, std::string_view keep = "-_.~");
// A "%" that no two hexadecimal digits follow stays as it is.
std::string percentDecode(std::string_view text);

// "a=1&b=2", as in a query or a posted form. Decoding reads "+" as a blank.
std::string encodeQuery(const QueryFields& fields);
QueryFields decodeQuery(std::string_view query);

}  // namespace apsis
