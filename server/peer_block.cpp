/*
 * Reduces a client's address to the text under which it is counted. Parsing an IPv6 address and
 * printing its network again gives one spelling, however the address was written.
 */
#include "server/peer_block.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace apsis::server {

std::string peerBlock(std::string_view address) {
    constexpr std::size_t kPrefixBytes = 8;
    constexpr std::array<unsigned char, 12> kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    // A link-local address names its interface after a "%", which says nothing of who has it.
    const std::string text(address.substr(0, address.find('%')));
    in6_addr v6{};
    // Plain IPv4 does not parse as IPv6 either, so it leaves here unchanged.
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return std::string(address);
    if (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), v6.s6_addr)) {
        char v4[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, v6.s6_addr + kMappedPrefix.size(), v4, sizeof v4);
        return v4;
    }
    return ipv6Prefix(v6, kPrefixBytes);
}

std::string ipv6Prefix(in6_addr address, std::size_t bytes) {
    // Only the copy is cleared; bytes must not exceed 16, the size of an address.
    std::fill(address.s6_addr + bytes, address.s6_addr + sizeof address.s6_addr, 0);
    char network[INET6_ADDRSTRLEN] = {};
    inet_ntop(AF_INET6, &address, network, sizeof network);
    return std::string(network) + "/" + std::to_string(bytes * 8);
}

}  // namespace apsis::server
