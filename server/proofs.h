// What a browser or a device proves itself with is kept only as a keyed digest of the whole of it, which
// tells nothing without the server's key, and every such check takes as long wherever two texts differ.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

// Lower-case hexadecimal HMAC-SHA256 under the key that the server keeps with its secrets.
std::string proofOf(std::string_view secret);
bool proves(std::string_view secret, std::string_view proof);

// In a time that depends on the lengths alone.
bool isSameSecret(std::string_view a, std::string_view b);

}  // namespace apsis::server
