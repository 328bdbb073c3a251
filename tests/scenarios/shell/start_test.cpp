// The way from an empty storage folder to the first screen, and back in after a restart.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include "app/emulation/device_session.h"
#include "app/emulation/user_file.h"
#include "assets/image_loader.h"
#include "audio/host_specials.h"
#include "base/json.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/settings.h"
#include "data/constants.h"
#include "game/widgets/game_pause.h"
#include "net/real_time_channel.h"
#include "scene/debug_console.h"
#include "scene/scene.h"
#include "support/game_driver.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

// Throws when there is no user file, so a test that reads it also proves that it was written.
Value userFileOf(GameDriver& game) {
    return parseJson(game.platform().storage().readFile(UserFile::USERDAT_FILE).value());
}

TEST(Start, TheSplashStaysUntilTheLoginIsDone) {
    GameDriver game({.uid = ""});
    game.wait(1000);
    const Ref<Node> bar = game.waitFor(byPicture("intro_zadbg1_fg"));
    // The mask uncovers the bar as loading goes on. Its height has to grow while its bottom edge
    // stays at the bar's lower bound, so the filling rises.
    const double filled = bar->mask()->height;
    game.picture("splash", 1000);
    EXPECT_GT(bar->mask()->height, filled);
    EXPECT_DOUBLE_EQ(bar->mask()->bottom(), bar->localBounds().height) << "it fills from the bottom";

    game.logIn();
    // The Ref still holds the node after the splash has been taken down, so it can be asked
    // whether it was disposed.
    EXPECT_TRUE(bar->isDisposed());
    // The nick is made on this machine: c, four digits, t and ten digits, as in c1234t1700000000.
    EXPECT_THAT(game.user().ref_nick, MatchesRegex("c[0-9]{4}t[0-9]{10}"));
    EXPECT_EQ(userFileOf(game)["ref_nick"], game.user().ref_nick);
    EXPECT_EQ(userFileOf(game)["lang"], "ru");
    EXPECT_TRUE(ws_datap->websocket_active());
    EXPECT_TRUE(game.platform().window().isFullscreen());
}

// A window smaller than the screen goes fullscreen once the splash has gone, and a fatal error that comes
// before then keeps it a window, from which its dialog can be read beside the support page.
class StartOnALargerScreen : public testing::TestWithParam<bool> {};

TEST_P(StartOnALargerScreen, GoesFullscreenOnlyAfterASuccessfulLogin) {
    const bool server_is_up = GetParam();
    GameDriver game({.player = veteran()});
    HeadlessWindow& window = game.platform().window();
    // Set before the first wait, so the game has not run a frame with the default screen size.
    window.screen_size = {1920, 1080};
    if (!server_is_up) {
        game.server().goDown();
        game.allowWarning("FATAL: ");
        game.allowWarning("showFatalError");
        game.allowWarning("loginUser");
    }
    game.wait(500);
    EXPECT_FALSE(window.isFullscreen()) << "not while the splash shows";
    if (server_is_up) {
        game.logIn();
    } else {
        // A failed login ends at the dialog with the retry button. The further second would show a
        // switch to fullscreen that came late.
        game.waitFor(byText(_("RETRY")));
        game.wait(1000);
    }
    EXPECT_EQ(window.isFullscreen(), server_is_up);
}

INSTANTIATE_TEST_SUITE_P(Logins, StartOnALargerScreen, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Succeeding" : "Failing";
                         });

TEST(Start, TheNextRunHasTheSamePlayerAndOptions) {
    const TempFolder home;
    GameOptions options{.storage_folder = home.path(), .tutorials = false, .uid = ""};
    options.server.database = home / "server.db";

    // The first game lives only inside this lambda, so it is gone before the second opens the same
    // database and storage folder.
    playInOwnProcess([&] {
        GameDriver game(options);
        game.logIn();
        game.pressKey(Key::kEscape);
        // The button goes from its 70 picture to its 40 one in a single tap, and the next run has
        // to start with that state.
        game.waitFor(byPicture("btmini_snd_70").inside(byTag("sndm_bt")));
        game.tap(byTag("sndm_bt"));
        game.waitFor(byPicture("btmini_snd_40").inside(byTag("sndm_bt")));
        game.tap(byText(_("LABEL.GLOBALPAUSE.EXIT")));
        // The exit has to finish before the run ends, or what it still had to store could be
        // missing from the next one.
        game.waitUntil("the game has ended", [&] { return game.platform().hasQuit(); });
    });

    // With another seed, a nick made anew would not repeat the first one, so equal nicks mean that
    // the file was read.
    options.seed = 2;
    GameDriver game(options);
    // Read before the login, so this is what the first run left and not something the second has
    // just written.
    const Value first_identity = userFileOf(game);
    game.logIn();
    EXPECT_EQ(first_identity["ref_nick"], game.user().ref_nick);
    // One login from each run, counted on the same record of the server.
    EXPECT_EQ(game.user().stat_logins, 2);
    EXPECT_EQ(zunHostSpecials::enableSfxM(), zunHostSpecials::HSOPT_STATE_40);
}

// One that played before the server made credentials for devices, whom its host hands to this machine.
TEST(Start, APlayerOfThisMachineStaysThePlayerWithAllProgress) {
    GameDriver game({.tutorials = false, .uid = ""});
    // The server knows this player before the game does; the user file below then names the same
    // nick, and the login has to join the two.
    game.server().service().preparePlayer("c1234t1700000000", {.level = 7, .money_real = 77});
    // Noted before the login, to show afterwards that joining the player did not reset the
    // progress.
    const int experience = game.server().service().player("c1234t1700000000").experience;
    ASSERT_TRUE(game.platform().storage().writeFile(
        UserFile::USERDAT_FILE,
        R"({"ref_nick": "c1234t1700000000", "ppic": "", "lang": "ru", "user_name": "Кира"})"));
    game.logIn();
    EXPECT_EQ(game.user().ref_nick, "c1234t1700000000");
    EXPECT_EQ(game.user().money_real, 77);
    EXPECT_EQ(game.storedPlayer().experience, experience);
    const Value credentials =
        parseJson(game.platform().storage().readFile(DeviceSession::CREDENTIALS_FILE).value());
    // The login adds credentials for the old nick: the file is keyed by nick and holds 32
    // characters for each such player checked here.
    EXPECT_EQ(credentials["c1234t1700000000"].text().size(), 32u);
}

// The new identity is saved even where the copy cannot be, or every start would make another nick.
class DamagedUserFile : public testing::TestWithParam<bool> {};

TEST_P(DamagedUserFile, IsKeptAsideWhereItCanBe) {
    const bool copy_writable = GetParam();
    GameDriver game({.uid = ""});
    game.allowWarning("the user file is damaged");
    game.allowWarning("the damaged user file could not be copied");
    // Cut off inside a string, so it does not parse, although a nick seems to begin in it.
    const std::string torn = R"({"ref_nick":"c1234t17)";
    ASSERT_TRUE(game.platform().storage().writeFile(UserFile::USERDAT_FILE, torn));
    if (!copy_writable) {
        // Refuses only the copy, by the end of its name; the user file itself can still be
        // written, which the last check relies on.
        game.platform().storage().refuses = [](std::string_view name) { return name.ends_with(".damaged"); };
    }
    game.logIn();
    // The name of the copy carries the time in seconds, the clock's start in milliseconds divided
    // by 1000, so the copy has to be made right at the start.
    const std::string copy =
        fmt::format("{}.{}.damaged", UserFile::USERDAT_FILE, ManualClock::kDefaultStart / 1000);
    // A file that is absent reads as nullopt, so one comparison covers both cases: the torn text
    // unchanged, or no copy at all.
    EXPECT_EQ(game.platform().storage().readFile(copy), copy_writable ? std::optional(torn) : std::nullopt);
    EXPECT_EQ(userFileOf(game)["ref_nick"], game.user().ref_nick);
}

INSTANTIATE_TEST_SUITE_P(CopyWritable, DamagedUserFile, testing::Bool());

// The debug mode prints the log, where a warning says that it is one.
TEST(Start, TheCommandLineChoosesHostNickAndMode) {
    // Capturing begins before the driver is built, so that nothing printed during the start is
    // missed.
    testing::internal::CaptureStderr();
    // The host is given twice, and the stored player is checked for the later one.
    GameDriver game({.arguments = {"-host=vk", "-mode=debug", "-host=od"},
                     .uid = "alice",
                     .working_folder = "/opt/game-vmm"});
    game.logIn();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_THAT(printed, testing::ContainsRegex("\\[[0-9]{9}\\] warning: ExeSetup: UserFile: "));
    EXPECT_THAT(printed, HasSubstr("] HOST_API_REASON_LOAD_GD: "));
    // The same line was found above without the word, so an ordinary message is not printed as a
    // warning.
    EXPECT_THAT(printed, testing::Not(HasSubstr("warning: HOST_API_REASON_LOAD_GD")));
    EXPECT_EQ(game.storedPlayer().uid, "alice");
    EXPECT_EQ(game.storedPlayer().host_id, "ODNOKL");
    // The name from the command line becomes the uid only; the nick is still one of the game's
    // own.
    EXPECT_NE(userFileOf(game)["ref_nick"], "alice");
    EXPECT_EQ(zunConfigs::IS_DEBUG, 1);
    EXPECT_EQ(zunConfigs::IS_KIOSKMODE, 1);
}

class StartInPage : public testing::TestWithParam<bool> {};

TEST_P(StartInPage, ThePageSuppliesThePlayer) {
    // The parameter sets whether the page claims native callbacks, so the whole scenario runs once
    // with events by callback and once by polling.
    GameDriver game({.page = [](PageVisit& visit) { visit.caps.set("useClientNativeCallbacks", GetParam()); },
                     .player = veteran(),
                     .setting = Setting::kWeb});
    game.logIn();
    EXPECT_EQ(game.user().ref_fname, "Кира");
    // In a page the player comes from the page, so no user file may be left behind.
    EXPECT_FALSE(game.platform().storage().readFile(UserFile::USERDAT_FILE));
    EXPECT_FALSE(game.platform().page().apiCalls("api_statHit").empty());

    // The page's request alone does not switch the window: the game asks first, and fullscreen
    // follows the OK.
    game.platform().page().invoke("BRIDGE2JS", "toggleFullscreen");
    game.waitFor(byText(_("LABEL.GLOBALPAUSE.FULLSCR_FORCEENALBE")));
    game.picture("fullscreen_question");
    game.tap(byText(_("OK")));
    EXPECT_TRUE(game.platform().window().isFullscreen());

    game.pressKey(Key::kEscape);
    game.waitFor(byTag(GamePause::kMenuTag));
    EXPECT_FALSE(game.sees(byText(_("LABEL.GLOBALPAUSE.EXIT"))));
}

INSTANTIATE_TEST_SUITE_P(Events, StartInPage, testing::Bool(),
                         [](const auto& run) { return run.param ? "ByCallback" : "ByPolling"; });

TEST(Start, APlayerWhoIsKnownBeforeTheConfigurationSeesNoGapInTheSplash) {
    GameDriver game({.player = veteran()});
    // The wait ends at the first moment without the splash. A gap before the login was done would
    // end it too early, with the player's level 5 not there yet.
    game.waitUntil("the splash has gone", [&] { return !game.sees(byPicture("intro_zadbg1")); });
    EXPECT_EQ(game.user().level, 5);
    EXPECT_EQ(game.server().commands("login").size(), 1U);
}

TEST(Start, TheLoginWaitsForAPageThatIsSlowerThanTheConfiguration) {
    GameDriver game({.player = veteran(), .setting = Setting::kWeb});
    // While its callbacks are refused the page cannot hand over the player. The five seconds are
    // enough for the configuration, as the loaded artikuls show, and still no login may be sent.
    game.platform().page().callbacks_refused = true;
    game.wait(5000);
    EXPECT_FALSE(TArtikul::getAllArtikuls().empty());
    EXPECT_TRUE(game.server().commands("login").empty());

    game.platform().page().callbacks_refused = false;
    game.logIn();
    game.waitForScreen(Constants::UISTATE_MAINSTATION);
    // Counted over the whole run, so the delayed login was neither lost nor repeated.
    EXPECT_EQ(game.server().commands("login").size(), 1U);
}

TEST(Start, OnlyTheFirstUncaughtErrorIsReported) {
    GameDriver game({.player = veteran()});
    game.logIn();
    game.allowWarning("uncaughtErrorHandler");
    game.allowWarning("FATAL: the reactor is on fire");
    game.allowWarning("showFatalError");
    // Throws on each frame until it is disconnected, so 100 ms brings more than one error, of
    // which the journal must hold just one.
    const ListenerId thrower =
        scene().frame.connect([](double) { throw std::runtime_error("the reactor is on fire"); });
    game.wait(100);
    scene().frame.disconnect(thrower);

    game.waitFor(byTextPart("the reactor is on fire"));
    std::vector<Value> reports;
    game.server().service().edit(
        [&](server::World& world) { reports = world.documents.journal("admin_warn"); });
    // ASSERT and not EXPECT, because the next line reads the first report and there has to be one.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_THAT(toJson(reports[0]), HasSubstr("client=050615; msg=the reactor is on fire; erc=999"));
}

TEST(Start, AnUncaughtErrorWithoutAMessageIsReportedAsUnknown) {
    GameDriver game({.player = veteran()});
    game.logIn();
    game.allowWarning("uncaughtErrorHandler");
    game.allowWarning("FATAL: ???");
    game.allowWarning("showFatalError");
    // The exception carries an empty text, which the log and the report have to replace with
    // question marks.
    const ListenerId thrower = scene().frame.connect([](double) { throw std::runtime_error(""); });
    game.wait(100);
    scene().frame.disconnect(thrower);

    // There is no message to look for on the screen, so the log tells when the error has been
    // handled.
    game.waitUntil("the error is reported",
                   [&] { return DebugConsole::allLog().find("FATAL: ???") != std::string::npos; });
    std::vector<Value> reports;
    game.server().service().edit(
        [&](server::World& world) { reports = world.documents.journal("admin_warn"); });
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_THAT(toJson(reports[0]), HasSubstr("client=050615; msg=???; erc=999"));
}

TEST(Start, TheConsoleOpensToItsPasswordAndShowsTheStatistics) {
    GameDriver game({.player = veteran()});
    game.logIn();
    // The password is typed with no field opened first, and is taken from the configuration, so
    // changing it there does not break this test.
    game.type(zunConfigs::MODULES.zunBootstrapCore.console_psw);
    ASSERT_TRUE(DebugConsole::isVisible());
    game.type("/d");
    game.pressKey(Key::kEnter);
    EXPECT_THAT(DebugConsole::allLog(), HasSubstr("--- screen 1366, 768; 1366, 768"));
    game.picture("console");
}

// The game only logs a picture that did not load; a scenario fails on one of the game's own all the same.
TEST(Start, AnOwnPictureThatDoesNotLoadFailsTheScenarioAndAnotherPlayersDoesNot) {
    static GameDriver* game = nullptr;
    GameDriver driver({.player = veteran()});
    game = &driver;
    driver.logIn();
    // Stands outside the expected failure below, so if this picture from another host counted as a
    // failure, the test itself would fail.
    ImageLoader::loadBitmapNative("http://pictures.example/face.png", [](Ref<Bitmap>) {});
    driver.wait(1000);

    // The wait belongs inside the statement, because the load fails only while the game runs. The
    // macro asks for exactly one failure, with this text in it.
    EXPECT_NONFATAL_FAILURE(
        {
            ImageLoader::loadBitmapNative(settings().address("/no/such/picture.png"), [](Ref<Bitmap>) {});
            game->wait(1000);
        },
        "NOT loaded");
}

}  // namespace
}  // namespace apsis
