// A client that opens sockets or asks for answers and reads nothing must not make the server hold what it
// cannot send.
#include <thread>

#include "platform/files.h"
#include "server/live_server.h"
#include "server/shell/backlogs.h"
#include "support/temp_folder.h"

namespace apsis::server {
namespace {

// The longest text and flags that a line may have.
constexpr std::size_t kTextBytes = 1000;
constexpr std::size_t kFlagsBytes = 2000;
constexpr int kLinesPerBatch = 50;

std::unique_ptr<RawConnection> subscribed(int port, const ApiClient& client, const RawOptions& options) {
    auto socket = std::make_unique<RawConnection>(port, webSocketUpgrade(client.subscription()), options);
    EXPECT_THAT(socket->readLine(), testing::HasSubstr("101"));
    return socket;
}

// A subscription that reads only the answer to its handshake, through the least buffer that the system gives.
std::unique_ptr<RawConnection> silentSocket(int port, const ApiClient& client, RawOptions options = {}) {
    options.receive_buffer = 1;
    return subscribed(port, client, options);
}

std::size_t count(const Value& held, std::string_view key) {
    return static_cast<std::size_t>(held[key].numberOr(0));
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
    for (int i = 0; i < 6; ++i) sockets.push_back(silentSocket(server.port(), kira, {.read_timeout_s = 5}));
    EXPECT_TRUE(sockets[0]->readToEnd() && sockets[1]->readToEnd()) << "the oldest give way";

    chatter(server.port(), tim, std::size_t{3} << 20);
    for (std::size_t i = 2; i < sockets.size(); ++i)
        EXPECT_TRUE(sockets[i]->readToEnd()) << "socket " << i << " is still open";
    EXPECT_TRUE(server.heldUntil([](const Value& held) {
        return count(held, "sockets") == 0 && count(held, "unsent_bytes") == 0 &&
               count(held, "pushed_bytes") == 0;
    })) << toJson(server.held());
}

// Identities are free, so whoever has many could otherwise open four sockets with each.
TEST(SilentSockets, AreFewForOneAddressWhoeverTheyBelongTo) {
    constexpr int kPlayers = 9;
    constexpr int kSocketsEach = 4;
    constexpr int kSocketsPerAddress = 32;
    const LiveServer server;
    const ApiClient stranger = server.join("stranger");
    const auto elsewhere = silentSocket(server.port(), stranger, {.from = "127.0.0.2", .read_timeout_s = 1});
    std::vector<std::unique_ptr<RawConnection>> sockets;
    for (int player = 0; player < kPlayers; ++player) {
        const ApiClient client = server.join("many" + std::to_string(player));
        for (int i = 0; i < kSocketsEach; ++i)
            sockets.push_back(silentSocket(server.port(), client, {.read_timeout_s = 1}));
    }
    const std::size_t closed = sockets.size() - kSocketsPerAddress;
    for (std::size_t i = 0; i < closed; ++i) EXPECT_TRUE(sockets[i]->readToEnd()) << "the oldest give way";
    EXPECT_EQ(count(server.held(), "sockets"), kSocketsPerAddress + 1)
        << "the rest stay, and another address is not theirs to crowd";
}

// Addresses are many on a machine, and players free, so sockets that read nothing may come from everywhere.
// The chat that they all have yet to send is kept once, however many they are, so they hold little together;
// a player who reads along loses nothing, and once they have gone nothing of theirs is kept.
TEST(SilentSockets, FromManyAddressesShareWhatTheyHaveYetToSend) {
    constexpr int kAddresses = 10;
    constexpr int kPlayersEach = 8;
    constexpr int kSocketsEach = 4;
    constexpr std::size_t kSilent = kAddresses * kPlayersEach * kSocketsEach;
    constexpr int kBatches = 3;
    constexpr std::size_t kChatBytes = kBatches * kLinesPerBatch * (kTextBytes + kFlagsBytes);
    static_assert(kChatBytes < kMaxSocketBacklogBytes, "no socket is too far behind on its own");
    static_assert(kSilent * kChatBytes > 2 * kMaxBacklogsBytes, "but copies for each would be too many");
    LiveServer server;
    const ApiClient tim = server.join("tim");
    const ApiClient kira = server.join("kira");
    std::vector<std::unique_ptr<RawConnection>> sockets;
    for (int player = 0; player < kAddresses * kPlayersEach; ++player) {
        const ApiClient client = server.join("silent" + std::to_string(player));
        const std::string from = "127.0.3." + std::to_string(1 + player % kAddresses);
        for (int i = 0; i < kSocketsEach; ++i)
            sockets.push_back(silentSocket(server.port(), client, {.from = from.c_str()}));
    }
    const auto reader = subscribed(server.port(), kira, {.from = "127.0.3.99"});
    std::string heard;
    std::thread reading([&] { heard = reader->readToEnd().value_or(""); });

    chatter(server.port(), tim, kChatBytes);
    const Value held = server.held();
    EXPECT_EQ(count(held, "sockets"), kSilent + 1) << toJson(held);
    EXPECT_LT(count(held, "pushed_bytes"), kChatBytes + (kChatBytes >> 4));
    EXPECT_LE(count(held, "socket_bytes"), kMaxBacklogsBytes);

    sockets.clear();
    EXPECT_TRUE(server.heldUntil([](const Value& held) {
        return count(held, "sockets") == 1 && count(held, "unsent_bytes") == 0;
    })) << toJson(server.held());
    EXPECT_EQ(count(server.held(), "pushed_bytes"), 0u);
    // What the server has sent reaches the reader even once it has gone.
    server.process.reset();
    reading.join();
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = heard.find("msg_add", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, kBatches * kLinesPerBatch) << "the reader has heard every line";
}

// Each answer is the largest file that the game has, which the system takes on the way to a client that
// reads nothing; the server need not keep them.
TEST(SilentSockets, AnswersThatNobodyReadsAreNotKept) {
    constexpr int kConnections = 128;
    constexpr std::size_t kFileBytes = 1'000'000;
    const LiveServer server;
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < kConnections; ++i) {
        readers.push_back(std::make_unique<RawConnection>(
            server.port(), "GET /music/city.mp3 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
            RawOptions{.from = i % 2 ? "127.0.0.1" : "127.0.0.2", .receive_buffer = 1}));
    }
    // Asked after the last has been answered, while the loop may still be taking its turns to write them.
    EXPECT_TRUE(server.heldUntil([](const Value& held) {
        return count(held, "answer_bytes") < kConnections * kFileBytes / 4;
    })) << toJson(server.held());
}

// A file too large for the system to take on the way, asked for from a few addresses by clients that read
// nothing: what they have yet to read counts against each address, and in all, and past that those that have
// waited longest are closed.
TEST(SilentSockets, AnswersThatNobodyReadsHoldOnlySoMuch) {
    namespace fs = std::filesystem;
    constexpr std::size_t kFileBytes = 6 << 20;
    constexpr int kAddresses = 4;
    constexpr int kEach = 8;
    constexpr std::size_t kPerAddress = 16 << 20;
    constexpr std::size_t kInAll = 32 << 20;
    const TempFolder site;
    fs::create_directory_symlink(APSIS_CONTENT_DIR, site / "content");
    fs::create_directories(site / "web" / "site");
    ASSERT_TRUE(replaceFile(site / "web" / "site" / "large.bin", std::string(kFileBytes, 'x')));
    const LiveServer server(kServerProgram, site / "content");
    std::vector<std::unique_ptr<RawConnection>> readers;
    for (int i = 0; i < kAddresses * kEach; ++i) {
        const std::string from = "127.0.6." + std::to_string(1 + i % kAddresses);
        readers.push_back(std::make_unique<RawConnection>(
            server.port(), "GET /play/large.bin HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
            RawOptions{.from = from.c_str(), .receive_buffer = 4096, .read_timeout_s = 10}));
    }
    ASSERT_TRUE(server.heldUntil([](const Value& held) { return count(held, "answer_bytes") > 0; }));
    EXPECT_LE(count(server.held(), "answer_bytes"), kInAll);
    // The first of each address have given way; the last of them still wait.
    std::size_t closed = 0;
    for (std::size_t i = 0; i < kAddresses * 2; ++i) closed += readers[i]->readToEnd().has_value();
    EXPECT_EQ(closed, kAddresses * 2) << "the oldest give way";
    static_assert(kInAll / kFileBytes < kAddresses * 2 && kPerAddress / kFileBytes < kEach);
}

}  // namespace
}  // namespace apsis::server
