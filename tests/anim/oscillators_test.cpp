/*
 * Steps the oscillating decorations frame by frame and checks alpha, filter, position and scale
 * along the way. An MCTransformer can be driven directly, by giving it a target and then
 * activating it, or through the BasicAnims helpers, which attach a decoration in one call. Several
 * tests end by asking for zero timers, since a decoration that has stopped or lost its sprite must
 * not go on ticking.
 */
#include "anim/oscillators.h"

#include <gmock/gmock.h>

#include "anim/animation_fixture.h"
#include "core/configs.h"

namespace apsis {
namespace {

using ::testing::ElementsAre;
using Oscillator = AnimationFixture;

TEST_F(Oscillator, PulsesAStepAFrameAndReportsTheTop) {
    const auto pulse = make<MCTransformer>(0, 1, 4);
    EXPECT_FALSE(pulse->activate());
    std::vector<double> alphas;
    std::vector<std::pair<std::size_t, bool>> reports;
    pulse->set_target(sprite);
    // The size of alphas is the number of frames already recorded, so a report at 4 comes during
    // the fifth frame, before its alpha is pushed.
    pulse->set_onfinish([&](bool at_top) { reports.emplace_back(alphas.size(), at_top); });
    pulse->set_PingPong(true, 1);
    pulse->set_isActive(true);
    while (pulse->isMoving() && alphas.size() < 20) {
        advance(0);  // frames count, not time
        alphas.push_back(sprite->alpha());
    }
    // Four steps of 1/4 reach the top, one more frame holds it, and the way down does the same: 2
    // * (4 + 1) = 10 frames.
    EXPECT_THAT(alphas, ElementsAre(0.25, 0.5, 0.75, 1, 1, 0.75, 0.5, 0.25, 0, 0));
    EXPECT_THAT(reports, ElementsAre(std::pair(4u, true), std::pair(5u, false)));
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(Oscillator, BrightnessKeepsItsFilterAtRestOnlyWhenAsked) {
    for (const bool reuse : {false, true}) {
        const auto node = addSprite();
        BasicAnims::decorateWithFlickering(
            node, {.autostop = 1, .highlight_pingpong_speed = 3, .reuse_present = reuse});
        EXPECT_TRUE(node->filter());
        runFrames(10);
        EXPECT_EQ(static_cast<bool>(node->filter()), reuse);
    }
}

TEST_F(Oscillator, BrightnessWaitsWhileTheHostIsPaused) {
    zunConfigs::IS_PAUSED = 1;
    BasicAnims::decorateWithFlickering(sprite);
    runFrames(3);
    EXPECT_FALSE(sprite->filter());
    // The flag is static and outlives the test, so it has to be 0 again before the end.
    zunConfigs::IS_PAUSED = 0;
    runFrames(1);
    EXPECT_TRUE(sprite->filter());

    sprite->removeFromParent();
    EXPECT_FALSE(sprite->filter());
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(Oscillator, OverlayIsCentredAndLeavesWithFinalize) {
    const auto overlay = make<MCTransformer_img>(kDot, OverlayOptions{.speed = 2, .xoff = 3});
    overlay->set_target(sprite);
    overlay->set_PingPong(true);
    overlay->activate();
    runFrames(1);
    const auto picture = spawned(*sprite).at(0);
    EXPECT_EQ(picture->position(), Point(3 + (kWidth - kDotSize) / 2, (kHeight - kDotSize) / 2));
    EXPECT_EQ(picture->alpha(), 0.5);

    overlay->finalize(false);
    EXPECT_TRUE(spawned(*sprite).empty());
    EXPECT_FALSE(overlay->activate());
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(Oscillator, PressingMovesFromAWholePixelOrScalesAndEndsWithItsSprite) {
    sprite->setPosition(10.7, 3.5);
    BasicAnims::decorateWithPressing(sprite, {.pingpong_speed = 2, .xoff = 5});
    const auto scaled = addSprite();
    scaled->setScale(0.5);
    BasicAnims::decorateWithPressing(scaled, {.pingpong_speed = 2, .scale_wh = 2});
    runFrames(2);
    // x loses its fraction before the offset is added, 10 + 5 = 15, while y has no offset and
    // keeps 3.5.
    EXPECT_EQ(sprite->position(), Point(15, 3.5));
    // scale_wh is the scale to reach; as a factor on 0.5 it would give 1.
    EXPECT_EQ(scaled->scaleY(), 2);

    UISprite::unchild(root);
    runFrames(1);
    EXPECT_EQ(timerCount(), 0u);
}

}  // namespace
}  // namespace apsis
