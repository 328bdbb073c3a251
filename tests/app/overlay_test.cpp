// The start-up overlay's lock and bar, the stage's first fit, and the desktop's request hooks.
#include <gtest/gtest.h>

#include <fstream>

#include "app/startup/bootstrap_exe.h"
#include "app/startup/bootstrap_web.h"
#include "app/startup/progress_display.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "scene/debug_console.h"
#include "scene/scene.h"
#include "support/game_driver.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

using Overlay = zunBootstrapMiniWeb;
using Direction = PreloaderSettings::Direction;

TEST(Overlay, GoesWithTheLastLockAndComesBackOnlyWhenCreated) {
    GameDriver game;
    game.application();
    const Query splash = byPicture("intro_zadbg1");
    Overlay::preloaderLock("second");
    // Releasing a name that holds no lock must not release somebody else's, so the splash stays.
    Overlay::preloaderUnlock("never taken");
    EXPECT_TRUE(game.sees(splash));
    Overlay::preloaderLock("third");
    // The second argument drops all locks at once and the overlay goes. The count of 1 after the
    // next lock shows that none of the earlier ones was left.
    Overlay::preloaderUnlock("", true);
    Overlay::preloaderLock("fourth");
    EXPECT_EQ(Overlay::preloaderLocked(), 1);
    EXPECT_FALSE(game.sees(splash));
    // A new lock alone does not bring the overlay back; it has to be created again.
    Overlay::preloaderCreate();
    EXPECT_TRUE(game.sees(splash));
}

TEST(Overlay, TheBarFillsInItsDirectionAndNeverMovesBack) {
    GameDriver game;
    game.application();
    // The filled quarter is given in fractions of the bar as x, y, width and height, with y
    // pointing down. Filling upwards therefore starts at 0.75, and filling to the left does so in
    // x.
    const std::pair<Direction, Rect> cases[] = {{Direction::kDown, {0, 0, 1, 0.25}},
                                                {Direction::kUp, {0, 0.75, 1, 0.25}},
                                                {Direction::kRight, {0, 0, 0.25, 1}},
                                                {Direction::kLeft, {0.75, 0, 0.25, 1}}};
    for (const auto& [direction, filled] : cases) {
        const auto display = make<ProgressDisplay>(PreloaderSettings{
            .preloader_progress_bar_fg_bmp = "intro_zadbg1_fg", .preloader_progress_bar_dir = direction});
        display->show(0.25, Point(), false);
        // Less progress than before must change nothing, so the mask is still expected at 0.25.
        display->show(0.1, {}, false);
        const Node& bar = *display->childAt(0);
        EXPECT_EQ(bar.mask(), Matrix::scaling(bar.width(), bar.height()).apply(filled));
    }
}

TEST(Overlay, AFailedStartSaysWhatWasThrownWhateverItsType) {
    GameDriver game;
    game.application();
    game.allowWarning("preloaderError");
    // The second value is not derived from std::exception and has no what(), so the handler needs
    // a branch for other types.
    const std::pair<std::exception_ptr, std::string> cases[] = {
        {std::make_exception_ptr(std::runtime_error("disk full")), "disk full"},
        {std::make_exception_ptr(42), "exception of an unknown type"}};
    for (const auto& [error, detail] : cases) {
        Overlay::preloaderError(error);
        EXPECT_NE(DebugConsole::allLog().find("preloaderError: " + detail), std::string::npos) << detail;
    }
}

TEST(Overlay, ASlicedBarStretchesWhileTheSpinnerAndFramesTurn) {
    GameDriver game;
    game.application();
    const auto display = make<ProgressDisplay>(PreloaderSettings{
        .preloader_animframes =
            PreloaderSettings::FrameAnimation{.frames = {"wait_anim_f1", "", "intro_zadbg2_fg"}, .speed = 4},
        .preloader_progress_bar_rotational_bmp = "intro_zadbg2_fg2",
        .preloader_progress_bar_fg_bmp = "intro_zadbg1_fg",
        .preloader_progress_bar_fg_scale9frac = {{0.1, 0.1, 0.8, 0.8}}});
    // Measured at full progress as the reference, because a sliced bar shows its fill by its
    // width. The children lie in the order spinner, bar, frames, whatever the order of the
    // settings.
    display->show(1, Point(), false);
    const double full_width = display->childAt(1)->width();
    // With true as the last argument the bar may start over from 0, which plain progress does not
    // allow. The creep then brings it to half its width and turns the spinner by 50 degrees, or
    // 0.8727 radians.
    display->show(0, {}, true);
    display->creep(0.5);

    EXPECT_NEAR(display->childAt(0)->rotation(), 0.8727, 1e-4);
    EXPECT_NEAR(display->childAt(1)->width(), full_width / 2, 1e-6);
    EXPECT_FALSE(display->childAt(2)->childAt(0)->visible());
    EXPECT_TRUE(display->childAt(2)->childAt(1)->visible());
}

// The resume is told while the pause still counts, and the count then ends.
TEST(Overlay, RepeatedThrottlingDeactivatesOnce) {
    GameDriver game({.player = veteran(), .setting = Setting::kWeb});
    game.logIn();
    std::string events;
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_APP_DEACTIVATE, [&](auto&&...) { events += "off "; });
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_APP_ACTIVATE, [&](auto&&...) {
        // Records the pause count at the moment of the event, not after the tick.
        events += "on" + std::to_string(zunConfigs::IS_PAUSED) + " ";
    });
    using State = ThrottleReport::State;
    for (const State state : {State::kThrottle, State::kPause, State::kResume, State::kResume}) {
        game.platform().window().throttle({.state = state});
        game.tick();
        events += std::to_string(zunConfigs::IS_PAUSED) + " ";
    }
    // Throttling gives off and a count of 1. The pause raises the count to 2 without a second
    // event, one resume ends both, and the second resume finds 0 and tells nobody.
    EXPECT_EQ(events, "off 1 2 on2 0 0 ");
}

// One case: the kind of build, the screen size that the device reports, and the viewport expected
// from them.
struct FirstFit {
    Setting setting;
    PixelSize screen;
    Rect viewport;
};

class StageFit : public testing::TestWithParam<FirstFit> {};

// The window keeps the logical size; only the screen that the device reports differs.
TEST_P(StageFit, AMobileScreenOfAnotherSizeTakesTheStageAtTheStart) {
    const auto& [setting, screen, viewport] = GetParam();
    GameDriver game({.setting = setting});
    // Set before time runs, because the stage is fitted during the start.
    game.platform().window().screen_size = screen;
    game.wait(500);
    ASSERT_TRUE(zunMixins::HOST);
    EXPECT_EQ(scene().viewport(), viewport);
    EXPECT_EQ(zunConfigs::STAGE_VIEWPORT, viewport);
}

// A screen just 6 by 4 larger than the stage leaves it at 1366 by 768. On 1000 by 900 the width is
// filled and the stage is not centred: 102 stay free above it and 900 - 102 - 563 = 235 below. The
// desktop build ignores the reported screen.
INSTANTIATE_TEST_SUITE_P(Screens, StageFit,
                         testing::Values(FirstFit{Setting::kMobile, {1280, 720}, {0, 0, 1280, 719}},
                                         FirstFit{Setting::kMobile, {1372, 772}, {0, 0, 1366, 768}},
                                         FirstFit{Setting::kMobile, {1000, 900}, {0, 102, 1000, 563}},
                                         FirstFit{Setting::kDesktop, {1280, 720}, {0, 0, 1366, 768}}));

TEST(LocalCopies, AreUsedOnlyFromInsideTheirFolder) {
    const TempFolder installation;
    std::filesystem::create_directories(installation / "hx_repo/ui");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything looks for it.
    std::ofstream(installation / "hx_repo/ui/button.png") << "picture";
    // Lies in the installation but outside hx_repo, so the path with .. leads to a file that
    // exists. It has to be refused for its place, not for being absent.
    std::ofstream(installation / "secret.txt") << "secret";
    HeadlessPlatform platform({.installation = installation.path()});
    const CacheRewriteRules rules{"images_tev/", "assets.invalid", "hx_repo"};

    // The part after images_tev/ is looked up in hx_repo without its query. An address that leaves
    // the folder, names no file or lacks that marker comes back unchanged.
    EXPECT_TRUE(zunBootstrapMiniExe::urlRewrite(rules, "http://a/images_tev/ui/button.png?v=12")
                    .starts_with("file://"));
    for (const char* url :
         {"http://a/images_tev/../secret.txt", "http://a/images_tev/none.png", "http://a/ui/button.png"}) {
        EXPECT_EQ(zunBootstrapMiniExe::urlRewrite(rules, url), url);
    }
}

}  // namespace
}  // namespace apsis
