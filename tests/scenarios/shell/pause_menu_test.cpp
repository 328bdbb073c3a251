/*
 * Drives the pause menu by taps and keys in a logged-in game, and checks what it changes in the
 * options, the window and the server's records. The fixture logs in and waits for the shutters, so
 * each scenario starts on a screen that takes taps. Scenarios open the menu with its button or
 * with Escape, then look up things inside it through the shared menu query. The last two close the
 * window instead, and check how long the game stays to send its pending changes.
 */
#include <gmock/gmock.h>

#include <regex>

#include "audio/host_specials.h"
#include "base/json.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "data/game_db.h"
#include "game/widgets/game_pause.h"
#include "session/hooks.h"
#include "support/game_driver.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

using testing::HasSubstr;

class PauseMenu : public testing::Test {
protected:
    PauseMenu() {
        game.logIn();
        game.waitUntil("the shutters are open", [] { return !sessionHooks().isStvorkiActive(); });
    }

    const Query menu = byTag(GamePause::kMenuTag);
    GameDriver game{{.player = veteran()}};
};

TEST_F(PauseMenu, CyclesItsOptionsAndClosesFromTheDim) {
    game.tap(byTag(GamePause::OPTSBT_TAG));
    game.picture("pause_menu");
    // The cycle goes down and wraps: from 4 the taps give 3, 2 and 1, and the fourth returns to 4.
    for (const int state : {3, 2, 1, 4}) {
        game.tap(byTag("grap_bt"));
        EXPECT_EQ(zunHostSpecials::enableGraphS(), state);
    }
    game.tap(byTag("fsc_bt"));
    EXPECT_FALSE(game.platform().window().isFullscreen());

    game.tapAt({300, 300});
    game.waitUntilGone(menu);
}

// Support and the bank's payment open in a browser, for which the game leaves fullscreen; it stays in a
// window when the player comes back, until the player asks for fullscreen again.
TEST_F(PauseMenu, ThePagesThatItOpensLeaveFullscreen) {
    HeadlessWindow& window = game.platform().window();
    // Expects the window to have left fullscreen already, then takes the focus away and gives it
    // back, with half a second each for the game to react.
    const auto visitTheBrowser = [&] {
        EXPECT_FALSE(window.isFullscreen());
        window.setActive(false);
        game.wait(500);
        window.setActive(true);
        game.wait(500);
        EXPECT_FALSE(window.isFullscreen()) << "not entered again by itself";
    };
    ASSERT_TRUE(window.isFullscreen());
    game.tap(byTag(GamePause::OPTSBT_TAG));
    game.tap(byText(_("LABEL.SUPPORT")).inside(menu));
    game.wait(100);
    visitTheBrowser();

    // Fullscreen is entered again by hand, or the bank's page would have nothing to leave and the
    // second visit would prove nothing.
    game.tap(byTag(GamePause::OPTSBT_TAG));
    game.tap(byTag("fsc_bt"));
    ASSERT_TRUE(window.isFullscreen());
    game.tapAt({300, 300});
    game.waitUntilGone(menu);
    game.tap(byPicture("uinfo_btbank"));
    game.tap(byPicture("deftab_200").inside(byPicture("bank_pack4")));
    game.wait(100);
    visitTheBrowser();
    EXPECT_EQ(game.platform().system().opened_addresses.size(), 2U);
}

// A stored state that no button shows enters the cycle as the nearest one that does.
TEST_F(PauseMenu, AStrangeStoredStateEntersTheCycleClamped) {
    game.tap(byTag(GamePause::OPTSBT_TAG));
    // The value is stored while the menu is open, so the tap has to start from the stored one. For
    // 9 the result is 3, the step that follows 4 in the cycle.
    for (const auto [stored, next] : {std::pair{9, 3}, {-5, 1}}) {
        zunMixins::HOST->hostSetPersistentValue("effects", "graph", stored);
        game.tap(byTag("grap_bt"));
        EXPECT_EQ(zunHostSpecials::enableGraphS(), next) << stored;
    }
}

TEST_F(PauseMenu, TakesEveryTapOverItAndNamesEachThingInWordsButTheNick) {
    // Found before the menu opens, because its centre serves below as a point that the menu
    // covers.
    const Ref<Node> exit = game.waitFor(byText(_lh("LABEL.RETURN_ORBIT")));
    // The nick is tapped and its dialog cancelled as often as the console setting asks; the
    // DO_NOT_PRESS label is looked for at the end.
    for (int visit = 0; visit < settings().console_tap_count; ++visit) {
        game.tap(byTag(GamePause::OPTSBT_TAG));
        game.tap(byTextPart(game.user().ref_nick).inside(menu));
        game.tap(byText(_("CANCEL")));
        game.wait(500);
    }
    game.tap(byTag(GamePause::OPTSBT_TAG));
    game.waitFor(menu);
    game.picture("pause_menu_console");
    const Point behind[] = {exit->boundsIn(nullptr).center(), {1240, 450}, {1240, 600}};
    for (const Point& point : behind) {
        game.tapAt(point);
        game.wait(500);
        EXPECT_TRUE(game.sees(menu)) << point.x << ", " << point.y;
    }
    EXPECT_TRUE(game.sees(byText(_lh("LABEL.RETURN_ORBIT"))));

    // A label made up wholly of these characters is a key that was not translated: LABEL.SUPPORT
    // matches, while a space or a lower-case letter anywhere prevents it.
    const std::regex bare_key("[A-Z0-9_.:]+");
    // The empty part is found in any text, so this gathers all the labels of the menu.
    for (const Ref<Node>& label : game.findAll(byTextPart("").inside(menu))) {
        EXPECT_FALSE(std::regex_match(*shownText(*label), bare_key)) << *shownText(*label);
    }
    EXPECT_TRUE(game.sees(byText(game.user().ref_nick).inside(menu)));
    EXPECT_TRUE(game.sees(byText(_("DO_NOT_PRESS")).inside(menu)));
}

TEST_F(PauseMenu, EscapeGoesToADialogFirst) {
    const Ref<UISprite> alert = UIDialog::showAlert("Тревога", {.alt_closable = true});
    game.pressKey(Key::kEscape);
    game.waitUntilGone(byNode(alert));
    // The first Escape must be used up by the dialog; only the second opens the menu, and the
    // third closes it.
    EXPECT_FALSE(game.sees(menu));
    game.pressKey(Key::kEscape);
    game.waitFor(menu);
    game.pressKey(Key::kEscape);
    game.waitUntilGone(menu);
}

TEST_F(PauseMenu, SendsTheLogWithoutTheSession) {
    game.allowWarning("FATAL: ");
    game.allowWarning("showFatalError");
    game.pressKey(Key::kEscape);
    game.tap(byTextPart(game.user().ref_nick).inside(menu));
    game.picture("send_logs");
    game.tap(byText(_("OK")));
    game.waitFor(byText(_("LABEL.GLOBALPAUSE.SENDLOGS.DONE")));
    game.wait(100);

    std::string reports;
    game.server().service().edit(
        [&](server::World& world) { reports = toJson(Value::list(world.documents.journal("admin_warn"))); });
    // The journal was turned into JSON, where a line break is written as a backslash and an n,
    // hence the doubled backslash.
    EXPECT_THAT(reports, HasSubstr("User: pilot\\nCode: -999"));
    EXPECT_THAT(reports, HasSubstr("--- timestamp ["));
    EXPECT_THAT(reports, testing::Not(HasSubstr(game.user().user_session)));
}

TEST_F(PauseMenu, ClosingTheWindowFirstSendsWhatIsPending) {
    // The window is closed with no wait in between, so this change is still unsent when the exit
    // begins.
    GameDBv3::setUserSrvPropS(&game.user(), "last_words", "до встречи");
    game.platform().window().requestClose();
    game.waitUntil(
        "the game has ended", [&] { return game.platform().hasQuit(); }, 500);
    EXPECT_EQ(game.storedPlayer().props["last_words"], "до встречи");
}

TEST_F(PauseMenu, ExitWaitsOnlyTwoSecondsForASilentServer) {
    game.server().goDown();
    // The route takes requests and does not answer them, so the exit meets silence instead of a
    // quick error.
    game.platform().http().routeDeferred("http://", [](auto&&...) {});
    GameDBv3::setUserSrvPropI(&game.user(), "last_words", 1);
    game.platform().window().requestClose();
    // 1800 ms falls just short of the two seconds, and the 400 ms after it make 2200, just past
    // them.
    game.wait(1800);
    EXPECT_FALSE(game.platform().hasQuit());
    game.wait(400);
    EXPECT_TRUE(game.platform().hasQuit());
}

}  // namespace
}  // namespace apsis
