/*
 * These tests call the static functions of zunHostSpecials with a FakeHost as the option store.
 * Several of them change globals such as IS_MOBILE, IS_PAUSED and HOST halfway, so the order of
 * statements inside a test is part of what it checks.
 */
#include "assets/asset_cache.h"
#include "audio/audio_fixture.h"
#include "scene/scene.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using Options = AudioFixture;

TEST_F(Options, HaveDefaultsAndStoreOnlyRealStates) {
    EXPECT_EQ(zunHostSpecials::enableGraphS(), 4);
    zunConfigs::IS_MOBILE = 1;
    EXPECT_EQ(zunHostSpecials::enableGraphS(), 2);
    EXPECT_EQ(zunHostSpecials::enableSfxM(-1), 3);
    EXPECT_EQ(zunHostSpecials::enableSfxE(1), 1);
    // Asking with -1 only read the option, so the store holds nothing but the 1 set for sfxe.
    EXPECT_EQ(toJson(host.stored), R"({"effects":{"sfxe":1}})");

    zunMixins::HOST = nullptr;
    EXPECT_EQ(zunHostSpecials::enableSfxM(4), 0);
}

TEST_F(Options, FullscreenTogglesAndReports) {
    std::vector<int> reported;
    zunMixins::GLOBAL_SUBSCRIBE(
        zunHostSpecials::EVENT_FULLSCR_TOGGLED,
        [&](std::string_view, const Value& mode) { reported.push_back(mode.toInt()); });
    // Zero changes nothing and reports the current mode: -1 at first, 1 after the 1 and the 7, -1
    // after the -1.
    for (const int toggle : {0, 1, 7, 0, -1, 0}) zunHostSpecials::fullscreenToggle(toggle);
    EXPECT_THAT(reported, ElementsAre(-1, 1, 7, 1, -1, -1));
}

TEST_F(Options, TheSpeedCheckScoresTheFrameRateAndIgnoresPauses) {
    EXPECT_TRUE(zunHostSpecials::isHostPaused());
    Scene screen;
    AssetCache::assetSetBitmapData("dot", make<Bitmap>(4, 4));
    const auto scoreAt = [&](double fps) {
        std::optional<double> score;
        zunHostSpecials::runPCSpeedCheck(screen.stage(), 5000, "dot", 8,
                                         [&score](double result) { score = result; });
        for (int frames = 0; !score && frames < 1000; ++frames) {
            // Frame 10 is paused and lasts 2000 ms, which must not lower the score.
            zunConfigs::IS_PAUSED = frames == 10;
            clock.advance(zunConfigs::IS_PAUSED ? 2000 : 1000 / fps);
            screen.advance();
            EXPECT_EQ(screen.stage().numChildren(), score ? 0 : 8);
        }
        return score.value_or(-1);
    };
    EXPECT_NEAR(scoreAt(30), 50, 1);
    EXPECT_EQ(scoreAt(75), 100);
}

}  // namespace
}  // namespace apsis
