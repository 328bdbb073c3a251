// Connections that never finish a request, from one address or many, neither lock the others out nor stay
// for long.
#include <sys/resource.h>

#include "server/live_server.h"

namespace apsis::server {
namespace {

// More than the usual limit of files of a process.
constexpr int kFloodConnections = 1100;
constexpr rlim_t kUsualFileLimit = 1024;
constexpr char kUnfinished[] = "GET /collect?v=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n";

// The server starts with the usual limit, as it would on most machines, and the test takes all it may.
class ConnectionFlood : public testing::Test {
protected:
    ConnectionFlood() {
        getrlimit(RLIMIT_NOFILE, &own_);
        rlimit usual = own_;
        usual.rlim_cur = std::min(own_.rlim_max, kUsualFileLimit);
        setrlimit(RLIMIT_NOFILE, &usual);
        server.emplace();
        rlimit most = own_;
        most.rlim_cur = own_.rlim_max;
        setrlimit(RLIMIT_NOFILE, &most);
    }
    ~ConnectionFlood() override { setrlimit(RLIMIT_NOFILE, &own_); }

    Status answerTo(const char* from) const {
        return exchange(server->port(), {.target = "/collect?v=1"}, {.from = from, .read_timeout_s = 1})
            .status;
    }

    rlimit own_{};
    std::optional<LiveServer> server;
};

TEST_F(ConnectionFlood, LeavesRoomForAnotherPlayer) {
    if (own_.rlim_max < kFloodConnections + kUsualFileLimit)
        GTEST_SKIP() << "this machine allows too few files";
    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < kFloodConnections; ++i) {
        flood.push_back(std::make_unique<RawConnection>(
            server->port(), kUnfinished, RawOptions{.from = i % 2 ? "127.0.0.1" : "127.0.0.3"}));
    }
    EXPECT_EQ(answerTo("127.0.0.1"), Status::kOk) << "from the flood's own address";
    EXPECT_EQ(answerTo("127.0.0.2"), Status::kOk);
}

// On the server's clock, which the test moves on: the connection ends long before the seconds would have
// passed, and not before they have.
TEST_F(ConnectionFlood, AnUnfinishedRequestIsClosedWithinSeconds) {
    constexpr std::int64_t kRequestMs = 5000;
    const RawConnection unfinished(server->port(), kUnfinished, {.read_timeout_s = 1});
    server->skip(kRequestMs - 2000);
    EXPECT_FALSE(unfinished.readToEnd()) << "it still has time";
    server->skip(2000);
    EXPECT_EQ(unfinished.readToEnd(), "");
}

}  // namespace
}  // namespace apsis::server
