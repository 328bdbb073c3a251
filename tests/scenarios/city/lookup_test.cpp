/*
 * Follows the search for an opponent from the tap on a location, or from a battle queued in
 * MainCity::BATTLE2AUTOSTART, to the battle, a cancel or a failure. The Lookup fixture starts in
 * the city, and its tests compare the window on screen with the rt_init and rt_drop commands that
 * reached the server. After a lookup that ends without a battle, expectUsableCity proves that the
 * city can be played on. Time limits, a lost socket and an old socket are produced by moving the
 * clock or cutting the server off.
 */
#include <gmock/gmock.h>

#include "base/json.h"
#include "base/text.h"
#include "core/base64.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "game/city/lookup/socket_state.h"
#include "support/city_steps.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class Lookup : public testing::Test {
protected:
    Lookup() {
        game.logIn();
        goToCity(game);
    }

    // Reads the server's whole log, so the counts add up over a test: the second lookup is awaited
    // with 2.
    std::vector<Value> requests() { return game.server().commands("rt_init"); }

    // Compares for equality, so a request too many makes the wait fail just as a missing one does.
    void waitForRequests(std::size_t count) {
        game.waitUntil("the lookup is sent", [&] { return requests().size() == count; });
    }

    // Prepares a battle that the next tap on the play button takes up instead of opening the map.
    // A negative starts_in_sec places the start in the past; a viewer gets no queue.
    void queueTournament(int starts_in_sec, bool as_viewer) {
        PendingBattle battle = {.queue = as_viewer ? "" : "htot"};
        battle.options.totz_view = as_viewer;
        // In seconds of the server's time, the scale on which the start is judged.
        battle.options.wait_till_ts = GameDBv3::getUserServerTs() + starts_in_sec;
        MainCity::BATTLE2AUTOSTART = battle;
    }

    // The order matters: closed shutters would cover the button, and a pending battle would turn
    // the tap on play into another lookup. The map is left open for whatever follows.
    void expectUsableCity() {
        game.waitUntil("the shutters open", [] { return !Shutters::isStvorkiActive(); });
        EXPECT_FALSE(MainCity::isStartboyOpen());
        MainCity::BATTLE2AUTOSTART.reset();
        game.tap(play);
        game.waitFor(byTag(MainCity::MAPSPRITE_TAG));
    }

    const Query lookup = byTag(MainCity::BTLLOOK_SPRITE_TAG);
    const Query play = byTag(MainCity::kPlayButtonTag);
    GameDriver game{{.player = veteran()}};
};

TEST_F(Lookup, IsCancelledStartedAgainAndEndsInABattle) {
    tapLocation(game, 1);
    waitForRequests(1);
    game.picture("city_lookup", 400);
    game.tap(byPicture("btmini_exit").inside(lookup));
    game.waitUntilGone(lookup);
    EXPECT_THAT(game.server().commands("rt_drop"), SizeIs(1));
    expectUsableCity();

    tapLocation(game, 2);
    game.waitForScreen(Constants::UISTATE_MAINBTL, 60'000);
    game.waitUntilGone(lookup);
    game.waitUntil("the shutters open", [] { return !Shutters::isStvorkiActive(); });
    // The cancelled request and the new one; reaching the battle needed no third.
    EXPECT_THAT(requests(), SizeIs(2));
    EXPECT_EQ(MainBattle::current_battle_queue, "def3");
    EXPECT_EQ(MainCity::last_battle.location, 2);
}

// Once its dialog has gone, a lookup that was cancelled is announced no more.
TEST_F(Lookup, ThePresenceNamesTheLocationOnlyWhileTheLookupIsOpen) {
    // Forces a ping through the host and reads the newest one on the server. The short wait lets
    // it arrive, as back() would otherwise return an older ping.
    const auto announced = [&] {
        zunMixins::HOST->hostAction(Constants::EVENTID_CHATMSG, Value::record({{"ping", true}}));
        game.wait(100);
        return game.server().commands("chat_ping").back()["inboy"];
    };
    tapLocation(game, 1);
    waitForRequests(1);
    EXPECT_EQ(announced(), -2);
    game.tap(byPicture("btmini_exit").inside(lookup));
    game.waitUntilGone(lookup);
    EXPECT_EQ(announced(), 0);
}

TEST_F(Lookup, AClansLocationTakesItsFeeFirst) {
    const double coins = game.user().money_game;
    tapLocation(game, 5);
    game.waitFor(byTextPart("берёт пошлину"));
    game.picture("city_clan_entry");
    // The fee has to be confirmed first; until then there is no lookup and nothing is paid.
    EXPECT_FALSE(game.sees(lookup));

    game.tap(byText(_l("OK")));
    waitForRequests(1);
    EXPECT_EQ(game.storedPlayer().money_game, coins - 60);
    EXPECT_EQ(MainBattle::current_battle_queue, "hdeb");
}

TEST_F(Lookup, ReconnectsASocketThatIsDown) {
    game.tap(play);
    game.waitFor(locationButton(0));
    // The socket's address is the server's with its first "http" replaced, so "https" turns into
    // "wss". Without this route the client's attempts to reconnect fail as well.
    game.platform().sockets().unroute(replaceFirst(settings().server_url, "http", "ws"));
    game.server().dropSockets();
    game.wait(3000);
    game.server().comeBack();
    // The server is back, but the client has stopped trying. The assertion below confirms it, so
    // that the reconnection can be credited to the tap.
    game.wait(3000);
    ASSERT_FALSE(SocketState::ask().is_active) << "the socket has given up by now";

    game.tap(locationButton(0));
    game.waitForScreen(Constants::UISTATE_MAINBTL, 60'000);
    // Reconnecting must not send the request twice.
    EXPECT_THAT(requests(), SizeIs(1));
}

TEST_F(Lookup, ClosesWithItsMessageWhenItFails) {
    // The server no longer knows the capsule that the client sends.
    game.server().service().preparePlayer("pilot", {.without_items = true});
    tapLocation(game, 0);
    game.waitFor(byTextPart("капсулы больше нет"));
    game.tap(byText(_l("OK")));
    expectUsableCity();
}

TEST_F(Lookup, AsksOnlyOnceTheStartTimeHasCome) {
    queueTournament(-90, false);
    game.tap(play);
    game.waitFor(byTextPart("опоздание"));
    // A battle whose start was missed is dropped from the queue, so the next tap does not bring it
    // back.
    EXPECT_FALSE(MainCity::BATTLE2AUTOSTART);
    game.tap(byText(_l("OK")));
    game.waitUntilGone(byTextPart("опоздание"));

    queueTournament(100, false);
    game.tap(play);
    game.picture("city_lookup_timer", 2000);
    // The start lies 100 seconds ahead. After these 90 nothing may have been sent; the request has
    // to follow in the remainder.
    game.wait(90'000);
    EXPECT_THAT(requests(), IsEmpty());
    waitForRequests(1);
}

TEST_F(Lookup, AViewerAsksForNothingAndGivesUpAfterThreeMinutes) {
    queueTournament(5, true);
    game.tap(play);
    // Five seconds short of the three minutes, the window must still be open.
    game.wait(175'000);
    EXPECT_TRUE(game.sees(lookup));
    game.waitFor(byText(_l("LABEL.MAIN_TOTALIZATORBOJ.VIEWER_NOPLAYER")));
    // The lookup closes by itself while its message is still waiting for the OK.
    game.waitUntil("the lookup closes", [] { return !MainCity::isStartboyOpen(); });
    game.tap(byText(_l("OK")));
    EXPECT_THAT(requests(), IsEmpty());
    expectUsableCity();
}

TEST_F(Lookup, ATapOnAnOnlinePlayerLeadsToADuel) {
    game.waitFor(byPicture("online_player"));
    game.wait(2000);
    // They drift, and may be behind a button.
    const auto is_offered = [] { return UIDialogUtil::modalityIsLocked(MainCity::onStage()); };
    game.waitUntil(
        "a challenge is offered",
        [&] {
            const Ref<Node> rival = game.find(byText("Искра"));
            // The rival is looked up anew in each poll because it moves. The tap goes to the
            // origin of the nick's parent, where the capsule is drawn, and is held back until the
            // nick is right of x = 320, clear of the buttons on the left.
            if (rival && rival->localToGlobal().x > 320) game.tapAt(rival->parent()->localToGlobal());
            return is_offered();
        },
        120'000);
    game.tap(byText(_l("LABEL.DUEL_SEND")));
    game.waitForScreen(Constants::UISTATE_MAINBTL, 60'000);
    // A duel has a queue of its own and belongs to no location, hence -1.
    EXPECT_EQ(MainBattle::current_battle_queue, "duel");
    EXPECT_EQ(MainCity::last_battle.location, -1);
}

TEST_F(Lookup, AWinRaisesTheLocationsControlAndTheWeekRating) {
    // Past the turn limit everybody wears down, and this bot goes first.
    game.server().service().config().set(
        "srv_battle_staging",
        parseJson(
            R"({"seats": 2, "turn_limit": 1, "crystals": 0, "bonuses": 0, "player_abils": {"health": 500},
                      "bots": [{"capsule": 203, "abils": {"health": 1}, "skill": 0}]})"));
    // Read through a lambda because the table changes during the test; the checks compare gains,
    // not totals.
    const auto control = [] { return MainCity::last_corpcontrol_data["corp_2_loc_1"].toInt(); };
    const int control_before = control();
    const int score_before = zunMixins::SINGLETONS["xscores_raw"][1].toInt();

    tapLocation(game, 1);
    game.waitFor(byText(_l("BATTLE.WIN")), 180'000);
    game.tap(byText(_l("LABEL.DIALOG_CLOSE")));
    game.waitFor(byTag(MainCity::MAPSPRITE_TAG));
    game.waitForServer();
    // The map that was open when the gain came announces it the next time it opens.
    game.tap(byText(_l("LABEL.RETURN_HOME")));
    game.waitUntil("the map has closed", [&] { return !game.sees(byTag(MainCity::MAPSPRITE_TAG)); });
    game.tap(byTag(MainCity::kPlayButtonTag));
    game.waitFor(byTextPart("+2 к контролю"));
    game.waitForServer();
    game.picture("city_map_after_a_win", 3000);
    EXPECT_EQ(control(), control_before + 2);
    EXPECT_EQ(zunMixins::SINGLETONS["xscores_raw"][1], score_before + 1);

    game.tap(locationButton(1));
    game.waitFor(byTextPart("Последняя победа: Кира").inside(lookup));
}

TEST_F(Lookup, RenewsASocketThatIsSevenMinutesOld) {
    // The first socket's start is kept as the reference for both passes.
    const double opened = SocketState::ask().connection_start_ts;
    // The first pass looks at a socket about 200 seconds old and must keep it. Another 20 and 200
    // seconds bring it to 420, which is seven minutes, and the second pass must find a later
    // start.
    for (const bool is_stale : {false, true}) {
        // In steps, or the city would suggest a battle of its own.
        game.clock().advance(200'000);
        tapLocation(game, 0);
        waitForRequests(is_stale ? 2 : 1);
        EXPECT_EQ(SocketState::ask().connection_start_ts > opened, is_stale);
        game.tap(byPicture("btmini_exit").inside(lookup));
        expectUsableCity();
        game.clock().advance(20'000);
    }
}

TEST(LoginLink, OpensTheCityAndLooksForItsBattleAtItsTime) {
    // The default start is in milliseconds and the link wants seconds, so this is one minute after
    // the game's clock begins.
    const double start = ManualClock::kDefaultStart / 1000.0 + 60;
    // Runs as the page is visited, so the battle is in the session before the login reads it. The
    // link carries it as JSON in base64.
    const auto follow_link = [start](PageVisit& visit) {
        const std::string battle = toJson(Value::record({{"q", "def2"}, {"t", start}}));
        visit.session.set("uri_hash", Value::record({{"ini", zunBase64::encode(battle)}}));
    };
    GameDriver game({.page = follow_link, .player = veteran(), .setting = Setting::kWeb});
    game.logIn();
    game.waitFor(byTag(MainCity::BTLLOOK_SPRITE_TAG));
    game.waitForScreen(Constants::UISTATE_MAINBTL, 90'000);
    // A tolerance of 5 around start + 5 accepts arrival from start to start + 10: not before the
    // time, and soon after it.
    EXPECT_NEAR(GameDBv3::getUserServerTs(), start + 5, 5);
    EXPECT_EQ(MainBattle::current_battle_queue, "def2");
}

}  // namespace
}  // namespace apsis
