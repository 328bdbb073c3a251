// Where the bounds on what one client may hold are counted. An IPv4 address is one client, or one household
// behind its router; an IPv6 subscriber is given a whole /64 of addresses to pick from as it likes, so there
// the /64 is what one client is.
#pragma once

#include <netinet/in.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace apsis::server {

// The address itself for IPv4 (an IPv4 address mapped into IPv6 included), the /64 for IPv6
// ("2001:db8:1:2::/64"), and what it was given when that is no address.
std::string peerBlock(std::string_view address);

// The network of the address's first `bytes` bytes in text, with its prefix length: "2001:db8::/48".
std::string ipv6Prefix(in6_addr address, std::size_t bytes);

}  // namespace apsis::server
