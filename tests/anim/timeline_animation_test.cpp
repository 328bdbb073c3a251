/*
 * Exercises zunTimelineAnimation, which moves properties of a node along tracks of timed points.
 * An animation is created, given its points and end actions in a chain of calls, and attached with
 * playOn or startOn; from then on the clock drives it. What happens at the end depends on its
 * settings: it may land on the last values, run callbacks, jump back or destroy its node. Tags
 * allow animations to be counted and stopped as a group.
 */
#include "anim/timeline_animation.h"

#include "anim/animation_fixture.h"

namespace apsis {
namespace {

using Timeline = AnimationFixture;

TEST_F(Timeline, InterpolatorsGiveTheirCurves) {
    // The last two columns are fractions of the way from 5 to 15. The square at a quarter gives
    // 0.0625, hence 5 + 0.625. Fractions beyond 0 to 1 are meant for the sine rows: 1.25 stands
    // for 17.5 and -0.25 for 2.5.
    const struct {
        Lerper lerp;
        LerpParams params;
        double at_quarter, at_three_quarters;
    } cases[] = {
        {DefaultLerper, {}, 0.25, 0.75},
        {DefaultLerper_EaseIn2, {}, 0.0625, 0.5625},
        {DefaultLerper_EaseIn, {}, 0.015625, 0.421875},
        {DefaultLerper_EaseOut, {}, 0.578125, 0.984375},
        {DefaultLerper_EaseOut2, {}, 0.496094, 0.808594},
        {DefaultLerper_EaseInOut, {}, 0.0625, 0.9375},
        {DefaultLerper_EaseOutIn, {}, 0.4375, 0.5625},
        {DefaultLerper_Cubic, {.lerp_c2 = 1}, 0.15625, 0.84375},
        {DefaultLerper_Quadratic, {.lerp_c1 = 3}, 1, 1},  // overshoots, and is clamped
        {DefaultLerper_SinSin, {.lerp_a1 = 2 * kPi, .lerp_max = 20}, 1.25, -0.25},
        {DefaultLerper_SinCos, {.lerp_a1 = 2 * kPi, .lerp_max = 20}, 2.25, 0.75},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        EXPECT_NEAR(row.lerp(0.25, 5, 15, row.params), 5 + 10 * row.at_quarter, 1e-3);
        EXPECT_NEAR(row.lerp(0.75, 5, 15, row.params), 5 + 10 * row.at_three_quarters, 1e-3);
    }
}

TEST_F(Timeline, LateAbsoluteTracksStartFromTheNodeAndOthersHold) {
    sprite->setPosition(10, 20);
    zunTimelineAnimation::create()
        ->addPoint(PROPERTY_X, 1, 110)
        .addTrack(PROPERTY_Y_REL, {{1, 50}, {2, 0}})
        .addPoint(PROPERTY_SCALE, 1, 3)
        .playOn(sprite);
    jumpTo(0.5);
    // X has no point at 0, so it runs from the node's own 10 to 110 and is at 60. The relative Y
    // holds its first value until that point is reached, 20 + 50 = 70, and the scale likewise is 3
    // from the start.
    EXPECT_EQ(sprite->position(), Point(60, 70));
    EXPECT_EQ(sprite->scaleY(), 3);
    jumpTo(1.5);
    // X holds its last value, and Y is half way from 50 to 0: 20 + 25 = 45.
    EXPECT_EQ(sprite->position(), Point(110, 45));
}

TEST_F(Timeline, APointsOwnEaseGovernsTheSegmentThatLeavesIt) {
    zunTimelineAnimation::create()
        ->addPoint(PROPERTY_X, 0, 0, {.lerp = DefaultLerper_EaseIn2})
        .addTrack(PROPERTY_X, {{1, 100}, {2, 0}})
        .playOn(sprite);
    jumpTo(0.5);
    // The square of 0.5 is 0.25. The point at 1 names no ease of its own, so the second segment is
    // linear and passes 50 at its middle.
    EXPECT_EQ(sprite->x(), 25);
    jumpTo(1.5);
    EXPECT_EQ(sprite->x(), 50);
}

TEST_F(Timeline, OnlyPreciseAnimationsLandOnTheirLastValues) {
    for (const bool precise : {false, true}) {
        const auto node = addSprite();
        double seen_by_callback = -1;
        zunTimelineAnimation::create("move", precise)
            ->addTrack(PROPERTY_X, {{0, 0}, {1, 100}})
            .addOnStop([&](zunTimelineAnimation& stopped) { seen_by_callback = stopped.target()->x(); })
            .playOn(node);
        advance(0.5);
        EXPECT_EQ(zunTimelineAnimation::getActiveAnimationsByTag("move"), 1);
        // This step goes from 0.5 to 1.1 and skips the end at 1. Without precise, the node stays
        // where the last frame before the end had put it, at 50.
        advance(0.6);
        EXPECT_EQ(seen_by_callback, precise ? 100 : 50);
        EXPECT_EQ(zunTimelineAnimation::getActiveAnimationsByTag("move"), 0);
    }
}

TEST_F(Timeline, JumpsLoopAfterTheirWaitAndOutrankSelfDestruction) {
    zunTimelineAnimation::create()
        ->addTrack(PROPERTY_X, {{0, 0}, {1, 100}})
        .addSelfdestruction()
        .addJump(PROPERTY_X, 500)
        .setPhase({}, 0.25)
        .playOn(sprite);
    EXPECT_EQ(sprite->x(), 25);
    // A frame exactly at the end of the track: the phase of 0.25 brings the end forward to 0.75.
    // The wait of 500 ms counts from here, and X spends it at its first value.
    jumpTo(0.75);
    jumpTo(1.2);
    EXPECT_EQ(sprite->x(), 0);
    jumpTo(1.5);
    // The wait was over at 1.25, so this is 0.25 s into the second round.
    EXPECT_EQ(sprite->x(), 25);
    EXPECT_FALSE(sprite->isDisposed());
}

TEST_F(Timeline, AnInvisibleNodeFreezesWhileTheClockRunsOn) {
    const auto animation = zunTimelineAnimation::create();
    animation->addTrack(PROPERTY_X, {{0, 0}, {1, 100}}).addSelfdestruction().playOn(sprite);
    sprite->setVisible(false);
    jumpTo(2);
    // At 2 the track is long over, but a hidden node is neither moved nor destroyed. The first
    // visible frame then finds the clock past the end and finishes at once.
    EXPECT_EQ(sprite->x(), 0);
    EXPECT_TRUE(animation->isActive());
    sprite->setVisible(true);
    runFrames(1);
    EXPECT_TRUE(sprite->isDisposed());
}

TEST_F(Timeline, SpeedTracksFollowTheFrameLimit) {
    const auto animation = zunTimelineAnimation::create();
    animation->fpsLimit = 10;
    animation->addTrack(PROPERTY_X_SPEED, {{0, 1}, {5, 1}}).startOn(sprite);
    runFor(1);
    // Ten ticks in the second, each adding the speed of 1; without the limit there would be one
    // for each frame.
    EXPECT_NEAR(sprite->x(), 10, 1);
}

TEST_F(Timeline, BlendsFromThePartnersMotionAndThenDropsIt) {
    const auto before = zunTimelineAnimation::create({}, true);
    before->addTrack(PROPERTY_X, {{0, 100}, {4, 500}}).addSelfdestruction().playOn(sprite);
    const auto after = zunTimelineAnimation::create();
    after->addTrack(PROPERTY_X, {{0, 0}, {4, 0}}).startOn(sprite);
    // A blend without duration is refused and leaves the animation as it was, so the next call can
    // still succeed.
    EXPECT_FALSE(after->blendWithAnimation(before, 0));
    EXPECT_TRUE(after->blendWithAnimation(before, 2));
    jumpTo(1);
    // The partner alone would be at 100 + 100 * 1 = 200 by now.
    EXPECT_EQ(sprite->x(), 100);  // half way from 200 to 0
    jumpTo(2);
    EXPECT_EQ(sprite->x(), 0);
    // Dropping the partner must skip its end actions: being precise it would put X at 500, and its
    // self-destruction would take the sprite away.
    EXPECT_FALSE(before->isActive());
    EXPECT_FALSE(sprite->isDisposed());
}

TEST_F(Timeline, CallbacksMayStopRestartAndDestroy) {
    int calls = 0;
    zunTimelineAnimation::create("a")->addPoint(PROPERTY_Y, 9, 1).playOn(sprite);
    zunTimelineAnimation::create("a")
        ->addPoint(PROPERTY_X, 1, 1)
        .setOnStop(PROPERTY_X, [&](zunTimelineAnimation& self) { ++calls, self.stop(), self.tick(); })
        .addOnStop([&](zunTimelineAnimation&) {
            zunTimelineAnimation::create("a")
                ->addPoint(PROPERTY_X, 1, 2)
                .addSelfdestruction()
                .addOnStop([&](zunTimelineAnimation& self) { ++calls, UISprite::unchild(self.target()); })
                .playOn(sprite, true);
        })
        .playOn(sprite);
    jumpTo(1);
    EXPECT_EQ(calls, 1);
    // The replacement was started with true as the second argument of playOn, and nothing else is
    // left on the sprite, not even the first animation, whose point lies at 9.
    EXPECT_EQ(zunTimelineAnimation::getAllByTag(sprite).size(), 1u);
    jumpTo(2);
    // The callback takes the sprite out while the same animation is also due to destroy it, and
    // the two must not collide.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(zunTimelineAnimation::getActiveAnimationsByTag("a"), 0);
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(Timeline, LeavingTheStageStopsTaggedOnesOnceAndDisposalStopsAll) {
    const auto loop = [&](std::string_view tag) {
        const auto animation = zunTimelineAnimation::create(tag);
        animation->addPoint(PROPERTY_X, 1, 1).addJump(PROPERTY_X).playOn(sprite);
        return animation;
    };
    const auto tagged = loop("a");
    const auto untagged = loop("");
    sprite->removeFromParent();
    // The jump keeps both loops running for ever, so only the removal can have stopped the tagged
    // one.
    EXPECT_FALSE(tagged->isActive());
    EXPECT_TRUE(untagged->isActive());

    root->addChild(sprite);
    const auto second_life = loop("a");
    sprite->removeFromParent();
    // Leaving the stage a second time no longer stops a tagged animation; this one ends with the
    // disposal below.
    EXPECT_TRUE(second_life->isActive());

    // Hidden nodes freeze their animations, and disposal has to end them even so.
    sprite->setVisible(false);
    sprite->dispose();
    runFrames(1);
    EXPECT_EQ(timerCount(), 0u);
    EXPECT_EQ(zunTimelineAnimation::getActiveAnimationsByTag("a"), 0);
}

TEST_F(Timeline, StoppingByTagCanSpareTheNode) {
    zunTimelineAnimation::create("a")->addPoint(PROPERTY_X, 1, 1).addSelfdestruction().playOn(sprite);
    EXPECT_EQ(zunTimelineAnimation::stopAllByTag(sprite, "b"), 0);
    // The third argument, false, suppresses the self-destruction that stopping would otherwise set
    // off. The call returns how many animations it stopped.
    EXPECT_EQ(zunTimelineAnimation::stopAllByTag(sprite, "a", false), 1);
    EXPECT_FALSE(sprite->isDisposed());
}

TEST_F(Timeline, FrameTracksPivotOnTheShownFrame) {
    zunTimelineAnimation::create()
        ->addPoint(PROPERTY_ANMFRAME_W, 0, 0, {.frames = 4})
        .addPoint(PROPERTY_ANMFRAME_W, 1, 4)
        .playOn(sprite);
    jumpTo(0.7);
    // At 0.7 the track is at 2.8, which shows frame 2, and the middle of that frame is 2.5
    // quarters of the width. The pivot follows the whole frame and not the fraction.
    EXPECT_EQ(sprite->pivotX(), 2.5 * kWidth / 4);
}

}  // namespace
}  // namespace apsis
