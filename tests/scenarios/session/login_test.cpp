// Logins that go wrong, and the links that a session depends on.
#include <gmock/gmock.h>

#include "app/host/hooks.h"
#include "base/json.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "net/real_time_channel.h"
#include "scene/debug_console.h"
#include "session/core.h"
#include "support/game_driver.h"

namespace apsis {
namespace {

// Builds the expected text from the string table, by the same key that carries the code, so it can
// be called only after the table has been loaded.
Query errorDialog(int code) {
    return byTextPart(_l(fmt::format("ERROR.SERVER_NOT_ACCESSIBLE:ERR{}", code),
                         {{"error_code", code}, {"error_message", ""}}));
}

// The game exists from the start but nobody is logged in, which leaves each scenario free to
// damage the server or its configuration first.
class Session : public testing::Test {
protected:
    // The string table is there only once the host has started.
    void startExpectingAnError() {
        // The warnings are allowed before the wait, because the failing login may log them while
        // the host is still starting.
        game.allowWarning("FATAL: ");
        game.allowWarning("showFatalError");
        game.allowWarning("loginUser");
        game.waitUntil("the host has started", [] { return Core::getCurrentUser() != nullptr; });
    }

    // Level 5 shows that the player's data did arrive after the retry, and that nothing on the
    // screen speaks of a duplicate.
    void retry() {
        game.tap(byText(_("RETRY")));
        game.logIn();
        EXPECT_EQ(game.user().level, 5);
        EXPECT_FALSE(game.sees(byTextPart("Duplicated")));
    }

    // The body is captured by value, as the route goes on answering after this call has returned.
    void answerMainApiWith(const std::string& body) {
        game.platform().http().route("http://127.0.0.1:8470/api/",
                                     [body](const HttpRequest&) { return HttpResponse::answer(200, body); });
    }

    GameDriver game{{.player = veteran()}};
};

TEST_F(Session, RetryLogsInOnceTheServerIsBack) {
    game.server().goDown();
    startExpectingAnError();
    game.waitFor(errorDialog(-1008));
    game.picture("error_no_server");
    game.server().comeBack();
    retry();
}

TEST_F(Session, ARefusedLoginCanBeRetried) {
    answerMainApiWith(R"([{"i": 1, "error_code": -150}])");
    startExpectingAnError();
    game.waitFor(byText(_("RETRY")));
    // The route is removed before the retry, which would otherwise get the same refusal again.
    game.platform().http().unroute("http://127.0.0.1:8470/api/");
    retry();
}

// The client compares the version before it logs in, so the server must not have seen a login
// command.
TEST_F(Session, AnotherVersionOfTheConfigurationStopsTheClient) {
    game.server().service().config().set("__version", "other/2");
    startExpectingAnError();
    game.waitFor(errorDialog(-200));
    EXPECT_TRUE(game.server().commands("login").empty());
}

TEST_F(Session, AShutdownNoticeTakesThePlaceOfTheGame) {
    game.server().service().config().set(
        "server_shutdown", Value::list({"Станция закрыта на ремонт.", "http://127.0.0.1:8470/support.html"}));
    startExpectingAnError();
    game.waitFor(byText("Станция закрыта на ремонт."));
    game.picture("server_shutdown");
    game.tap(byText(_("LABEL.OPEN_URL")));
    EXPECT_THAT(game.platform().system().opened_addresses,
                testing::ElementsAre("http://127.0.0.1:8470/support.html"));
}

// The login has to succeed without either setting. The twelve seconds give the client time to try
// for a socket, and none may exist at the end.
TEST_F(Session, AConfigurationWithoutLevelsOrRealTimeServersOnlyWarns) {
    game.allowWarning("names no real-time server");
    game.server().service().config().set("_progress", nullptr);
    game.server().service().config().set("server_rtapi_urls", nullptr);
    game.logIn();
    game.wait(12'000);
    EXPECT_FALSE(ws_datap);
    EXPECT_THAT(game.warnings(), testing::Contains(testing::HasSubstr("names no real-time server")));
}

TEST_F(Session, ALoginElsewhereEndsThisOne) {
    game.logIn();
    startExpectingAnError();
    // A changed digest makes the client's session out of date, as a login on another device would.
    // The client learns of it with its next request, which is why one is sent right after.
    game.server().service().edit(
        [](server::World& world) { world.players.get("pilot").session_digest = "another"; });
    Core::requestUserUpdates({}, nullptr, false);
    game.waitFor(errorDialog(-210));
}

TEST_F(Session, AfterADroppedSocketAPushArrivesOnce) {
    game.logIn();
    int pushes = 0;
    // The probe values are added up, so a push delivered twice, for instance to an old and a new
    // subscription, would give 2.
    hostHooks().onRealTimeMessage = [&](const Value& message) { pushes += message["probe"].toInt(); };
    game.server().dropSockets();
    game.wait(2000);
    ASSERT_TRUE(ws_datap->websocket_active());
    // The channel is looked up after the reconnection, so the push goes to the one that the new
    // socket listens on.
    game.server().service().edit([](server::World& world) {
        world.channels.push(ws_datap->websocket_rwc, Value::record({{"probe", 1}}));
    });
    game.wait(500);
    EXPECT_EQ(pushes, 1);
}

class DamagedAnswer : public Session, public testing::WithParamInterface<const char*> {};

TEST_P(DamagedAnswer, EndsInTheErrorDialog) {
    answerMainApiWith(GetParam());
    startExpectingAnError();
    game.waitFor(byText(_("RETRY")));
    // One of the damaged answers holds a session value. The client may log that it could not read
    // the answer, but that value must not end up in the log.
    EXPECT_THAT(DebugConsole::allLog(), testing::Not(testing::HasSubstr("s3cret")));
}

// The first answer breaks off in the middle of a string, the second is a web page, and the third
// is an object where a list of replies is expected.
INSTANTIATE_TEST_SUITE_P(Login, DamagedAnswer,
                         testing::Values(R"([{"i": 1, "session": "s3cret)", "<html>", R"({"error_code": -1})",
                                         "\x05\xFF\xFF"));

}  // namespace
}  // namespace apsis
