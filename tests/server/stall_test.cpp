// Dear requests, many at once from one address or from many, hold nobody else's request for long: pictures
// are drawn beside the loop, the addresses take turns by the time they have had, and a batch answers the chat
// once.
#include <gtest/gtest.h>

#include "server/live_server.h"
#include "server/request_floods.h"

namespace apsis::server {
namespace {

// Looser than the server's aim of 200 ms, for the sanitizers; a server that serves the floods in turn, as
// they came, holds the request for several seconds.
constexpr double kLongestWaitMs = 1000;
constexpr int kConnections = 64;
constexpr int kRounds = 3;

class Stall : public testing::Test {
protected:
    double medianWaitMs(const std::function<std::vector<FloodRequest>(int round)>& flood) {
        return medianWaitBehindFloodsMs(server.port(), kRounds, flood, [&] { bystander.record(); });
    }

    LiveServer server;
    ApiClient bystander = server.join("bystander");
};

TEST_F(Stall, AvatarsFromOneAddressOrManyHoldNobody) {
    for (const int addresses : {1, kConnections}) {
        const double waited = medianWaitMs([&](int round) {
            return avatarFlood(kConnections, addresses, static_cast<std::uint32_t>(round * 100 + addresses));
        });
        EXPECT_LT(waited, kLongestWaitMs) << addresses << " addresses: " << waited;
    }
    // What the flood asked for is still drawn, and the same steps again are the same picture.
    const FloodRequest asked = avatarFlood(1, 1, 1).front();
    const Response first = exchange(server.port(), asked.request);
    EXPECT_EQ(first.status, Status::kOk);
    EXPECT_TRUE(first.body.starts_with("\x89PNG"));
    EXPECT_EQ(exchange(server.port(), asked.request).body, first.body);
}

// Each batch is as dear as a batch may be, and the records are read anew for each: the player who asks
// little goes next, before the addresses that have had more of the loop.
TEST_F(Stall, RecordBatchesFromManyAddressesHoldNobody) {
    constexpr int kHoarders = 4;
    const Value hoarders = joinHoarders(server, kHoarders);
    const std::vector<ApiClient> players = joinMany(server, "reader", kConnections);
    // A batch runs once, so each round sends new ones.
    EXPECT_LT(medianWaitMs([&](int) { return recordsFlood(players, hoarders); }), kLongestWaitMs);
}

TEST_F(Stall, PresenceBatchesFromManyAddressesHoldNobody) {
    const ApiClient talker = server.join("talker");
    const std::vector<ApiClient> players = joinMany(server, "chatter", kConnections);
    const std::vector<FloodRequest> flood = presenceFlood(talker, players);
    const double waited = medianWaitMs([&](int) { return flood; });
    EXPECT_LT(waited, kLongestWaitMs) << waited;
}

}  // namespace
}  // namespace apsis::server
