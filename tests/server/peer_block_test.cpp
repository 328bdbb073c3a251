// An IPv6 client picks its addresses from a /64 of its own, so its bounds are counted over that /64.
#include <gtest/gtest.h>

#include "server/peer_block.h"

namespace apsis::server {
namespace {

TEST(PeerBlock, IsTheAddressForIPv4AndTheSlash64ForIPv6) {
    struct Case {
        const char* address;
        const char* block;
    };
    constexpr Case kCases[] = {
        {"127.0.0.2", "127.0.0.2"},
        {"::ffff:127.0.0.2", "127.0.0.2"},
        {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
        {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
        {"2001:db8:1:3::1", "2001:db8:1:3::/64"},
        {"::1", "::/64"},
        {"fe80::1%lo", "fe80::/64"},
        {"fe80::2%eth0", "fe80::/64"},
        {"not an address", "not an address"},
    };
    for (const auto& [address, block] : kCases) EXPECT_EQ(peerBlock(address), block) << address;
}

}  // namespace
}  // namespace apsis::server
