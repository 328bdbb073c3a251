// A client that opens sockets or asks for answers and reads nothing must not make the server hold what it
// cannot send.
#include "server/live_server.h"

namespace apsis::server {
namespace {

// The longest text and flags that a line may have.
constexpr std::size_t kTextBytes = 1000;
constexpr std::size_t kFlagsBytes = 2000;
constexpr int kLinesPerBatch = 50;

// A subscription that reads only the answer to its handshake, through the least buffer that the system gives.
std::unique_ptr<RawConnection> silentSocket(int port, const ApiClient& client) {
    auto socket = std::make_unique<RawConnection>(
        port,
        "GET " + client.subscription() +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
            "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n",
        RawOptions{.receive_buffer = 1, .read_timeout_s = 5});
    EXPECT_THAT(socket->readLine(), testing::HasSubstr("101"));
    return socket;
}

void chatter(int port, const ApiClient& talker, std::size_t bytes) {
    const std::string line = toJson(
        Value::record({{"text", std::string(kTextBytes, 'z')}, {"flags", std::string(kFlagsBytes, 'f')}}));
    Request batch = talker.realtimeRequest("chat_msg", line);
    const Value command = json(batch.body)[0];
    const Value commands = Value::list();
    for (int i = 0; i < kLinesPerBatch; ++i) commands.push(command);
    batch.body = toJson(commands);
    for (std::size_t sent = 0; sent < bytes; sent += kLinesPerBatch * (kTextBytes + kFlagsBytes)) {
        ASSERT_EQ(exchange(port, batch).status, Status::kOk);
    }
}

TEST(SilentSockets, AreFewForOneCredentialAndClosedOnceTheyFallBehind) {
    const LiveServer server;
    const ApiClient kira = server.join("kira");
    const ApiClient tim = server.join("tim");
    std::vector<std::unique_ptr<RawConnection>> sockets;
    for (int i = 0; i < 6; ++i) sockets.push_back(silentSocket(server.port(), kira));
    EXPECT_TRUE(sockets[0]->readToEnd() && sockets[1]->readToEnd()) << "the oldest give way";

    chatter(server.port(), tim, std::size_t{3} << 20);
    for (std::size_t i = 2; i < sockets.size(); ++i)
        EXPECT_TRUE(sockets[i]->readToEnd()) << "socket " << i << " is still open";
}

// Each answer is the largest file that the game has, which the system takes on the way to a client that
// reads nothing; the server need not keep them.
TEST(SilentSockets, AnswersThatNobodyReadsAreNotKept) {
    constexpr int kConnections = 128;
    constexpr std::size_t kFileBytes = 1'000'000;
    const LiveServer server;
    const std::size_t before = server.residentBytes();
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < kConnections; ++i) {
        readers.push_back(std::make_unique<RawConnection>(
            server.port(), "GET /music/city.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
            RawOptions{.from = i % 2 ? "127.0.0.1" : "127.0.0.2", .receive_buffer = 1}));
    }
    // Once the last has been answered.
    EXPECT_EQ(exchange(server.port(), {.target = "/collect?v=1"}).status, Status::kOk);
    EXPECT_LT(server.residentBytes() - before, kConnections * kFileBytes / 4);
}

}  // namespace
}  // namespace apsis::server
