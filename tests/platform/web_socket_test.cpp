/*
 * Checks the order of a socket's events, first over loopback against the peer process and then
 * against handlers routed inside the headless platform. Client writes each event down as a string,
 * so a test compares the whole sequence and a surplus event fails it as surely as a lost one.
 * Nothing arrives without polling, which pollUntil does for the real sockets and machine.poll()
 * for the routed ones.
 */
#include "platform/web_socket.h"

#include <gmock/gmock.h>

#include "peer.h"
#include "platform/headless/headless_platform.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// A socket that writes its events down.
struct Client {
    // The listeners capture this, so a Client has to stay where it was built.
    explicit Client(std::string url)
        : socket({std::move(url), "*", "rtapi"},
                 {.on_open = [this] { events.push_back("open"); },
                  .on_message =
                      [this](const SocketMessage& message) {
                          events.push_back((message.is_text ? "" : "bytes ") + message.data);
                      },
                  .on_error = [this](const SocketError& error) { events.emplace_back(error.eventType()); },
                  .on_closed = [this] { events.push_back("closed"); }}) {
        socket.connect();
    }

    bool waitFor(std::size_t count) {
        return pollUntil([&] { return events.size() >= count; });
    }

    // Declared before the socket, and so destroyed after it: a listener that runs during the
    // socket's teardown still finds the vector.
    std::vector<std::string> events;
    WebSocket socket;
};

class RealSocket : public testing::Test {
protected:
    // Polls until the peer's answer is in; without one, value() throws after pollUntil gives up.
    std::string lastCloseCode() {
        std::optional<std::string> code;
        machine.http().send({peer.url("http", "/close-code")},
                            {.on_done = [&](HttpResponse answer) { code = answer.body; }});
        pollUntil([&] { return code.has_value(); });
        return code.value();
    }

    // Started before the platform and stopped after it, since members are destroyed in reverse
    // order.
    Peer peer;
    HeadlessPlatform machine{{.real_network = true}};
};

TEST_F(RealSocket, TalksClosesAtOnceAndConnectsAgain) {
    Client client(peer.url("ws", "/greet?rtslots=a/b"));
    // A second connect while the first is under way must change nothing: the list below holds a
    // single "open".
    client.socket.connect();
    ASSERT_TRUE(client.waitFor(2));
    client.socket.sendText("раз");
    client.socket.sendText("два");
    ASSERT_TRUE(client.waitFor(4));
    client.socket.sendText("its echo comes too late");
    // No poll comes between this and the comparison, so "closed" has to be reported from within
    // close(), and the echo of the last text is dropped.
    client.socket.close();
    EXPECT_THAT(client.events,
                ElementsAre("open", "/greet?rtslots=a/b * rtapi", "echo раз", "echo два", "closed"));

    // The peer learns of the close in its own time, hence the repeated question.
    EXPECT_TRUE(pollUntil([&] { return lastCloseCode() == "1000"; }));
    client.socket.connect();
    ASSERT_TRUE(client.waitFor(6));
    EXPECT_EQ(client.events[5], "open");
}

TEST_F(RealSocket, JoinsFragmentsAndAnswersPings) {
    Client client(peer.url("ws", "/fragments"));
    // The client sends no text here; "pong knock" is the peer telling, as a message, what came
    // back for its ping.
    ASSERT_TRUE(client.waitFor(6));
    EXPECT_THAT(client.events, ElementsAre("open", "привет", "pong knock", "bytes raw",
                                           std::string(100'000, 'y'), "closed"));
}

TEST_F(RealSocket, EveryFailureEndsInOneClose) {
    // A server that says no gives connectionFail, as does an address that cannot be used; a
    // connection that cannot be made or breaks off gives ioError. An orderly hang-up has no error
    // at all.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {peer.url("ws", "/hang-up"), {"open", "bye", "closed"}},
        {peer.url("ws", "/reset"), {"open", "ioError", "closed"}},
        {peer.url("ws", "/garbage"), {"open", "ioError", "closed"}},
        {peer.url("ws", "/refused"), {"connectionFail", "closed"}},
        {"ws://127.0.0.1:1/", {"ioError", "closed"}},
        {"ws://bad host/", {"connectionFail", "closed"}},
    };
    for (const auto& [url, expected] : cases) {
        Client client(url);
        ASSERT_TRUE(client.waitFor(1));
        if (url.ends_with("/reset")) client.socket.sendText("now");
        // Waits for the state and not for a number of events, which differs between the cases.
        EXPECT_TRUE(pollUntil([&] { return client.socket.state() == WebSocket::State::kClosed; })) << url;
        lastCloseCode();  // Time for a second close, were there one.
        EXPECT_THAT(client.events, ElementsAreArray(expected)) << url;
    }
}

TEST_F(RealSocket, ClosingWhileConnectingIsSilent) {
    Client abandoned(peer.url("ws", "/greet"));
    abandoned.socket.close();
    // The second client's open and greeting give the abandoned one time to report something by
    // mistake.
    Client later(peer.url("ws", "/greet"));
    ASSERT_TRUE(later.waitFor(2));
    EXPECT_THAT(abandoned.events, ElementsAre());
}

TEST_F(RealSocket, MayBeDestroyedInsideItsListener) {
    std::unique_ptr<WebSocket> socket;
    // The open listener destroys the socket that is calling it. The peer must still see an
    // ordinary close, code 1000, and its greeting must reach nobody.
    socket = std::make_unique<WebSocket>(SocketAddress{peer.url("ws", "/greet")},
                                         SocketListener{.on_open = [&] { socket.reset(); },
                                                        .on_message = [](auto&) { ADD_FAILURE(); },
                                                        .on_closed = [] { ADD_FAILURE(); }});
    socket->connect();
    EXPECT_TRUE(pollUntil([&] { return lastCloseCode() == "1000"; }));
}

TEST(RoutedSocket, BehavesLikeARealOne) {
    HeadlessPlatform machine;
    std::vector<std::string> server_heard;
    machine.sockets().route("ws://game/", [&](const std::shared_ptr<SocketPeer>& peer) {
        peer->on_text = [&](const std::string& text) { server_heard.push_back(text); };
        peer->on_closed = [&] { server_heard.push_back("closed"); };
        if (peer->address().url.ends_with("banned")) return false;
        peer->sendText("welcome");
        return true;
    });
    Client leaving("ws://game/"), broken("ws://game/"), banned("ws://game/banned"), lost("ws://other/");
    machine.poll();
    leaving.socket.sendText("bye");
    leaving.socket.close();
    // "leaving" has closed and "banned" was refused, so the last open peer belongs to "broken".
    machine.sockets().openPeers().back()->fail("cable");
    machine.poll();

    // Only the client that left is heard: neither a refused peer nor one that failed gets
    // on_closed.
    EXPECT_THAT(server_heard, ElementsAre("bye", "closed"));
    EXPECT_THAT(leaving.events, ElementsAre("open", "welcome", "closed"));
    EXPECT_THAT(broken.events, ElementsAre("open", "welcome", "ioError", "closed"));
    EXPECT_THAT(banned.events, ElementsAre("connectionFail", "closed"));
    EXPECT_THAT(lost.events, ElementsAre("ioError", "closed"));
}

}  // namespace
}  // namespace apsis
