// Bodies that come slowly hold the server's memory until they have come: what an address, and all of them,
// may hold at once is bounded, and a player's request still passes.
#include "server/live_server.h"

namespace apsis::server {
namespace {

// The largest body that a request may have, all but its last byte.
std::unique_ptr<RawConnection> slowBody(int port, const char* from) {
    std::string bytes = "POST /api/login/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                        std::to_string(kMaxRequestBytes) + "\r\n\r\n";
    bytes.append(kMaxRequestBytes - 1, 'a');
    return std::make_unique<RawConnection>(port, bytes, RawOptions{.from = from, .read_timeout_s = 1});
}

bool isClosed(const RawConnection& connection) {
    return connection.readToEnd().has_value();
}

std::size_t heldBodyBytes(const LiveServer& server) {
    return static_cast<std::size_t>(server.held()["body_bytes"].numberOr(0));
}

TEST(SlowBodies, AnAddressHoldsTwoOfTheLargestAndTheOldestGivesWay) {
    const LiveServer server;
    const ApiClient kira = server.join("kira");
    std::vector<std::unique_ptr<RawConnection>> bodies;
    for (int i = 0; i < 3; ++i) bodies.push_back(slowBody(server.port(), "127.0.0.5"));
    EXPECT_EQ(kira.record()["uid"], "kira") << "another player's request passes";
    EXPECT_TRUE(isClosed(*bodies[0]));
    EXPECT_EQ(heldBodyBytes(server), 2 * kMaxRequestBytes) << "the others stay";
}

TEST(SlowBodies, AllAddressesTogetherHoldAFewAndTheServerStaysSmall) {
    constexpr int kAddresses = 12;
    constexpr std::size_t kSentBytes = 2 * kAddresses * kMaxRequestBytes;
    const LiveServer server;
    const ApiClient kira = server.join("kira");
    const std::size_t before = server.residentBytes();
    std::vector<std::unique_ptr<RawConnection>> bodies;
    for (int i = 0; i < 2 * kAddresses; ++i) {
        const std::string from = "127.0.1." + std::to_string(1 + i % kAddresses);
        bodies.push_back(slowBody(server.port(), from.c_str()));
    }
    EXPECT_EQ(kira.record()["uid"], "kira");
    // The server holds eight of them, less one that gave way to the player's request; what the allocator
    // keeps of those it let go comes on top.
    EXPECT_LE(heldBodyBytes(server), 8 * kMaxRequestBytes);
    EXPECT_GE(heldBodyBytes(server), 7 * kMaxRequestBytes);
    if (kResidentMemoryTells) EXPECT_LT(server.residentBytes() - before, kSentBytes / 2);
    EXPECT_TRUE(isClosed(*bodies.front()));
}

}  // namespace
}  // namespace apsis::server
