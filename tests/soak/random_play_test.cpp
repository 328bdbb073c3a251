// A monkey plays from every screen, against the server as it is and against one that lies.
#include <gtest/gtest.h>

#include "base/text.h"
#include "game/minigames/bo_battle1.h"
#include "game/widgets/game_tutorial.h"
#include "session/commands.h"
#include "soak/hostile_link.h"
#include "soak/monkey.h"
#include "soak/soak.h"
#include "support/city_steps.h"

namespace apsis {
namespace {

// Both seeded tests play in steps of this many inputs and look for a stuck game after each step.
// At 300 inputs that makes six steps against the plain server and, with half the inputs, three
// against the hostile one.
constexpr int kInputsBetweenChecks = 50;
// Sending the log from the pause menu borrows the error dialog.
constexpr const char* kLogsSentCode = "error_code:-999";

// The name does double duty: it becomes the test's suffix, so it must be unique and made of
// letters and digits, and it is hashed into the monkey's seed. Renaming a start therefore changes
// the play that a given seed produces.
struct Start {
    const char* name;
    const char* room;  // None for a new player.
    Setting setting = Setting::kDesktop;
};

constexpr Start kStarts[] = {
    {"Newcomer", nullptr},
    {"Station", Constants::UISTATE_MAINSTATION},
    {"Crystals", Constants::UISTATE_BO1BTL},
    {"City", Constants::UISTATE_MAINCITY},
    {"CityInPage", Constants::UISTATE_MAINCITY, Setting::kWeb},
    {"Battle", Constants::UISTATE_MAINBTL},
    {"Editor", Constants::UISTATE_BFEDITOR},
    {"Fitting", Constants::UISTATE_MAINZMOD},
    {"Site", Constants::UISTATE_MAINBUILDST},
    {"Mail", Constants::UISTATE_MAINPOCHT},
};

// The frame loop catches what a handler throws, and logs it.
void expectNothingThrown(const GameDriver& game) {
    for (const std::string& line : game.warnings()) {
        if (contains(line, "uncaughtErrorHandler details")) ADD_FAILURE() << line;
    }
}

// After the error dialog the session stays where it stopped. And a command that its answer does not name
// goes on waiting, since any later answer may settle it.
bool hasExcuseToWait(const GameDriver& game) {
    const auto is_error = [](const std::string& line) {
        return contains(line, "showFatalError") && !contains(line, kLogsSentCode);
    };
    // A call still unanswered is excuse enough by itself; the warnings are searched only when none
    // is pending.
    return Commands::countServerCalls() > 0 ||
           std::any_of(game.warnings().begin(), game.warnings().end(), is_error);
}

class RandomPlay : public testing::TestWithParam<Start> {
protected:
    // With the starts above, the long form comes to a million inputs.
    static int seeds() { return isLongSoak() ? 50 : 1; }
    static int inputs() { return isLongSoak() ? 2000 : 300; }

    // One seed drives both the game and its server. Tutorials go by the seed as well: for a start
    // with a room, seeds 4, 8 and 12 turn them on, while seed 1, the short form's default, turns
    // them off.
    static GameOptions options(std::uint64_t seed) {
        GameOptions options{.seed = seed, .server = {.seed = seed}, .setting = GetParam().setting};
        if (GetParam().room) {
            options.player = veteran({.items = {"9x200", "9x204", "5x100", "9x110", "402", "50", "700"},
                                      .level = 8,
                                      .money_game = 20'000,
                                      .money_real = 500});
            options.tutorials = seed % 4 == 0;
        }
        return options;
    }

    static void goToStart(GameDriver& game) {
        game.allowWarning("");
        game.logIn();
        if (!GetParam().room) return;
        game.waitUntil("the shutters are open", [] { return !Shutters::isStvorkiActive(); });
        returnToStart(game);
        game.waitForScreen(GetParam().room);
    }

    // Left to itself, a monkey spends its life in the dialogs that every room has.
    static void returnToStart(GameDriver& game) {
        constexpr double kRoomChangeMs = 1200;
        const auto is_in = [](const char* room) {
            return zunStateMan::currentState(Constants::UISTATE_GAMEROOT) == room;
        };
        // A battle under way is left to run on, whichever room the start names, so the monkey can
        // play it over several steps.
        if (!GetParam().room || is_in(GetParam().room) || is_in(Constants::UISTATE_MAINBTL)) return;
        zunStateMan::startTransition(Constants::UISTATE_MAINCITY);
        game.wait(kRoomChangeMs);
        GameTutorial::cancelAllTutors();
        // The way to a room leads through the city, and entering a battle dereferences the city on
        // stage. If the city has not come up in time, nothing is entered, and the next call tries
        // again.
        if (MainCity::onStage()) enter(GetParam().room);
        game.wait(kRoomChangeMs);
    }

    static void enter(std::string_view room) {
        constexpr int kSaleValue = 20;
        if (room == Constants::UISTATE_MAINBTL) {
            MainCity::startBattleSeq(MainCity::onStage()->selectedCapsule, "def");
        } else if (room == Constants::UISTATE_BO1BTL) {
            BoBattle1::openBoBattle(kSaleValue);
        } else {
            zunStateMan::startTransition(room);
        }
    }

    // Folds the start's name into the seed, so that starts sharing a seed still play differently.
    // For seed 1 and "City", 'C' gives 1 * 31 + 67 = 98, then 'i' gives 98 * 31 + 105 = 3143.
    // Overflow simply wraps, as the type is unsigned.
    static std::uint64_t mixed(std::uint64_t seed) {
        for (const char letter : std::string_view(GetParam().name)) seed = seed * 31 + letter;
        return seed;
    }
};

// With an honest server there is no excuse for waiting, so whatever still holds the game after the
// patient play is a failure. It is checked before the return to the start, which would otherwise
// cancel tutorials and change rooms first.
TEST_P(RandomPlay, NeverCrashesOrGetsStuck) {
    forEachSeed(seeds(), [](std::uint64_t seed) {
        GameDriver game(options(seed));
        goToStart(game);
        Monkey monkey(game, mixed(seed));
        for (int made = 0; made < inputs() && !HasFailure(); made += kInputsBetweenChecks) {
            monkey.play(kInputsBetweenChecks);
            if (const auto obstacle = monkey.workFree())
                ADD_FAILURE() << "Stuck behind " << *obstacle << "\n" << game.describeScreen();
            returnToStart(game);
            game.server().forgetRequests();
        }
        expectNothingThrown(game);
    });
}

TEST_P(RandomPlay, SurvivesAHostileServer) {
    forEachSeed(seeds(), [](std::uint64_t seed) {
        GameDriver game(options(seed));
        HostileLink link(game, mixed(seed));
        goToStart(game);
        // The complement gives the monkey another seed than the link has, so that their draws do
        // not run in step.
        Monkey monkey(game, ~mixed(seed));
        for (int made = 0; made < inputs() / 2 && !HasFailure(); made += kInputsBetweenChecks) {
            link.setRate(0.5);
            returnToStart(game);
            monkey.play(kInputsBetweenChecks);
            // Spoiling stops before the patient play, so what still holds the game then is left
            // over from earlier answers. With an excuse the run ends early but passes, provided
            // that nothing was thrown.
            link.setRate(0);
            const auto obstacle = monkey.workFree();
            if (obstacle && hasExcuseToWait(game)) break;
            if (obstacle)
                ADD_FAILURE() << "Stuck without a word behind " << *obstacle << "\n" << game.describeScreen();
        }
        expectNothingThrown(game);
    });
}

INSTANTIATE_TEST_SUITE_P(From, RandomPlay, testing::ValuesIn(kStarts),
                         [](const auto& run) { return run.param.name; });

TEST(HostileLogin, NeverCrashes) {
    constexpr int kPatienceSeconds = 90;
    forEachSeed(isLongSoak() ? 300 : 4, [](std::uint64_t seed) {
        GameDriver game({.player = veteran({.items = {"3x200", "402", "50"}}), .seed = seed});
        game.allowWarning("");
        HostileLink link(game, seed);
        link.setRate(1);
        // One feeding covers the whole wait for the splash to go; the monkey feeds the watchdog
        // itself before each input.
        feedWatchdog();
        const auto sees_splash = [&] { return game.sees(byPicture("intro_zadbg1")); };
        for (int second = 0; second < kPatienceSeconds && sees_splash(); ++second) game.wait(kMsPerSecond);
        // Guards the test itself: had the link spoiled nothing, the login would prove nothing.
        EXPECT_GT(link.spoiledCount(), 0);
        EXPECT_TRUE(!sees_splash() || hasExcuseToWait(game)) << game.describeScreen();
        Monkey(game, seed).play(20);
        expectNothingThrown(game);
    });
}

}  // namespace
}  // namespace apsis
