/*
 * Plays the server for one DataProvider_WS: commands leave over HTTP, and answers come back over
 * HTTP or the socket. The fixture's constructor already starts connecting, so tests let time pass
 * before they use peer(), push() or dropSocket(), which need an open socket. Callbacks made by
 * note() write to heard in the order they ran, and attempts counts the connections asked of the
 * server.
 */
#include "net/data_provider_ws.h"
#include "net_fixture.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RealTime : public NetTest {
protected:
    RealTime() {
        machine.sockets().route("ws://rt/", [this](const auto&) {
            ++attempts;
            return server_up;
        });
        channel->setCredential("k3y");
        channel->connect();
    }

    // There is never more than one.
    SocketPeer& peer() {
        const auto peers = machine.sockets().openPeers();
        EXPECT_EQ(peers.size(), 1u);
        return *peers.at(0);
    }

    void push(std::string text) {
        peer().sendText(std::move(text));
        machine.poll();
    }

    void dropSocket() {
        peer().close();
        // Long enough for the channel to see the close and open its next socket, which lets tests
        // drop several in a row.
        pass(100);
    }

    bool server_up = true;
    int attempts = 0;
    Ref<DataProvider_WS> channel =
        make<DataProvider_WS>("rt/x/", "di", "di_HEXkira", std::vector<std::string>{"di_chat"}, note("push"));
};

TEST_F(RealTime, CommandsWaitForTheSocketThenLeaveAtOnce) {
    // Both commands get the same record, yet each must leave with its own ci: were the number
    // written into a record they share, both would read 3.
    const Value shared = Value::record({{"k", 1}});
    channel->makeRequest("a", shared);
    channel->makeRequest("b", shared);
    pass(50);
    EXPECT_EQ(peer().address().url, "ws://rt/x/sub?rtslots=di_HEXkira/di_chat&rt_key=k3y");
    EXPECT_EQ(peer().address().origin + peer().address().protocol, "*rtapi");
    EXPECT_EQ(channel->connection_start_ts(), ManualClock::kDefaultStart / 1000);
    channel->makeRequest("c", {});
    machine.poll();

    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].request.url, "http://rt/x/exec?di=di");
    EXPECT_EQ(sent[0].request.content_type, "application/json");
    EXPECT_EQ(sent[0].request.body,
              R"([{"k":1,"ci":2,"cm":"a","rt_key":"k3y"},{"k":1,"ci":3,"cm":"b","rt_key":"k3y"}])");
    EXPECT_EQ(sent[1].request.body, R"([{"ci":4,"cm":"c","rt_key":"k3y"}])");
}

TEST_F(RealTime, AnswersAreMatchedByIdOnEitherRoad) {
    for (int i = 0; i < 3; ++i) channel->makeRequest("x", {}, note("ok"), note("err"));
    channel->makeRequest("x", {}, note("only"));
    pass(50);
    // The four commands hold the numbers 2 to 5. Number 3 fails by its ce of -5, and 2 succeeds
    // with 0. The binary frame for 4 is ignored, as are the first four texts, which carry no
    // usable answer. Number 5 has one callback, which hears errors too, and the second answer to 2
    // finds nobody waiting and goes to push.
    answerLast(R"({"results":[{"ci":3,"ce":-5},{"ci":2,"ce":0}]})");
    peer().sendBinary(R"({"ci":4})");
    for (const char* text :
         {"not json", "", "null", R"({"results":7})", R"({"chat":1})", R"({"ci":5,"ce":-1})", R"({"ci":2})"})
        push(text);
    EXPECT_THAT(heard, ElementsAre(R"(err {"ci":3,"ce":-5})", R"(ok {"ci":2,"ce":0})", R"(push {"chat":1})",
                                   R"(only {"ci":5,"ce":-1})", R"(push {"ci":2})"));
}

TEST_F(RealTime, ACloseForgetsCommandsAndReconnects) {
    for (const char* event : {IConstants::EVNT_WS_CONNECTIONOK, IConstants::EVNT_WS_CONNECTIONFAIL}) {
        zunMixins::GLOBAL_SUBSCRIBE(
            event, [this](std::string_view name, const Value&) { heard.emplace_back(name); });
    }
    channel->makeRequest("x", {}, note("ok"), note("err"));
    pass(50);
    dropSocket();
    // The close dropped both callbacks of command 2, so its late answer counts as a push.
    answerLast(R"({"ci":2})");
    EXPECT_THAT(heard, ElementsAre("EVNT_WS_CONNECTIONOK", "EVNT_WS_CONNECTIONFAIL", "EVNT_WS_CONNECTIONOK",
                                   R"(push {"ci":2})"));
}

TEST_F(RealTime, TheSeventhCloseOfAWindowPausesForFiveMinutes) {
    pass(50);
    for (int i = 0; i < 6; ++i) dropSocket();
    // Eleven quiet seconds start a new window. Without one, the next close would be the seventh
    // and the rest of the second six would find no socket.
    pass(11'000);
    for (int i = 0; i < 6; ++i) dropSocket();
    EXPECT_TRUE(channel->websocket_active());

    dropSocket();
    // dropSocket has used 100 ms of the pause, so this stops 100 ms before its end and the next
    // pass goes 100 ms beyond it. The 13 attempts are the first one and twelve reconnects.
    pass(5 * kMsPerMinute - 200);
    EXPECT_EQ(attempts, 13);
    EXPECT_EQ(channel->connection_start_ts(), 0);
    pass(200);
    EXPECT_TRUE(channel->websocket_active());
}

TEST_F(RealTime, AnOldErrorLeavesAHealthySocketAlone) {
    pass(50);
    peer().fail("cable");
    pass(100);
    channel->makeRequest("x", {}, note("ok"));
    pass(11 * kMsPerMinute);
    EXPECT_EQ(attempts, 2);

    // Connecting again while open must keep the socket and the waiting command, or the answer to 2
    // would go to push.
    channel->connect();
    pass(100);
    push(R"({"ci":2})");
    EXPECT_THAT(heard, ElementsAre(R"(ok {"ci":2})"));
}

TEST_F(RealTime, AManualReconnectMakesOneNewSocketInEveryState) {
    channel->reconectWsManually();  // while connecting
    pass(300);
    EXPECT_EQ(attempts, 1);
    channel->reconectWsManually();  // while open
    EXPECT_FALSE(channel->websocket_active());
    pass(300);
    EXPECT_EQ(attempts, 2);

    server_up = false;
    dropSocket();
    pass(1000);
    server_up = true;
    EXPECT_THAT(machine.sockets().openPeers(), IsEmpty());
    channel->reconectWsManually();  // during the pause
    pass(300);
    EXPECT_TRUE(channel->websocket_active());
    const int before = attempts;
    // The pause that the manual reconnect cut short must not add an attempt when its time comes.
    pass(11 * kMsPerMinute);
    EXPECT_EQ(attempts, before);
}

TEST_F(RealTime, TheBattleTokenAndTheCredentialArePostedButNotLogged) {
    std::string log;
    zunMixins::LOG = [&](std::string_view line, const Value& detail) {
        log += std::string(line) + toJson(detail);
    };
    channel->connect();
    channel->makeRequest("user_event_zarvo",
                         parseJson(R"({"client_rt_token":"s3cret","in":{"client_rt_token":"s3cret"}})"));
    pass(50);
    EXPECT_THAT(sent.at(0).request.body,
                HasSubstr(R"({"client_rt_token":"s3cret","in":{"client_rt_token":"s3cret"})"));
    EXPECT_THAT(sent.at(0).request.body, HasSubstr(R"("rt_key":"k3y")"));
    // These two show that the log was really written, since the checks below would also pass on an
    // empty one.
    EXPECT_THAT(log, HasSubstr("user_event_zarvo"));
    EXPECT_THAT(log, HasSubstr("connecting to"));
    EXPECT_THAT(log, testing::Not(HasSubstr("s3cret")));
    EXPECT_THAT(log, testing::Not(HasSubstr("k3y")));
}

TEST_F(RealTime, TheFatalCallbackReportsTheServersCode) {
    DataProvider_WS::fatalError(parseJson(R"({"ce":-7})"));
    // An answer without ce is reported as -999.
    DataProvider_WS::fatalError(Value::record());
    EXPECT_EQ(core.stat_hits.at(0).page, "warn/server-error/code-7");
    EXPECT_EQ(core.fatals.at(0).error_code, -7);
    EXPECT_EQ(core.fatals.at(1).error_code, -999);
}

}  // namespace
}  // namespace apsis
