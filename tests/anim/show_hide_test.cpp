/*
 * Checks the ways in which BasicAnims brings a sprite in and takes it out: pops, fades, flights,
 * zooms, reveals and dissolves. A helper starts the animation, the test moves the clock with
 * jumpTo, advance or runFor, and then reads the sprite's state. In the two-way helpers the second
 * argument is false to show and true to hide. A finished hide disposes of the sprite, and the
 * tests keep their own reference so that they can still ask it.
 */
#include <gmock/gmock.h>

#include "anim/animation_fixture.h"
#include "anim/filter_outline.h"
#include "support/fake_host.h"

namespace apsis {
namespace {

using ShowHide = AnimationFixture;

TEST_F(ShowHide, PopCentresThePivotOnceAndRemovesTheSpriteOnClosing) {
    int closed = 0;
    const PopOptions pop = {.alpha_from = 1,
                            .alpha_hide = 0.5,
                            .angle_from = 90,
                            .delay_hide = 1,
                            .onClose = [&] { ++closed; },
                            .size_from = 0.8,
                            .time = 1,
                            .x_from = 30};
    const Point center(kWidth / 2, kHeight / 2);
    // The pivot moves to the middle, so the position becomes the centre, plus the 30 of x_from at
    // the start. The sprite itself must still cover the same rectangle once the pop is over.
    BasicAnims::inoutByPop(sprite, false, pop);
    EXPECT_EQ(sprite->position(), center + Point(30, 0));
    EXPECT_NEAR(sprite->rotation(), 1.570796, 1e-9);
    EXPECT_EQ(sprite->scaleX(), 0.8);
    jumpTo(1.3);
    EXPECT_EQ(sprite->boundsIn(root.get()), Rect(0, 0, kWidth, kHeight));

    sprite->setTouchable(true);
    BasicAnims::inoutByPop(sprite, true, pop);
    // Exactly the centre: the second pop must not add the pivot shift again.
    EXPECT_EQ(sprite->position(), center);
    EXPECT_FALSE(sprite->touchable());
    // onClose runs as the hide begins, before the delay of 1 s is over.
    EXPECT_EQ(closed, 1);
    advance(1.5);
    // 1 s of delay and half of the 1 s hide have passed, half way from 1 to 0.5.
    EXPECT_EQ(sprite->alpha(), 0.75);
    advance(0.5);
    EXPECT_TRUE(sprite->isDisposed());
}

// These sounds do not exist, so each attempt to play one leaves its name in a warning.
TEST_F(ShowHide, PopSoundsAsTheShowEndsAndAsTheHideBegins) {
    const FakeHost host;
    const PopOptions options = {.sound_in = "sfx_in", .sound_out = "sfx_out", .time = 0.2, .x_from = 10};
    BasicAnims::inoutByPop(sprite, false, options);
    runFor(0.15);
    // At 0.15 s of 0.2 the show is still running, so sound_in must not have been tried.
    EXPECT_TRUE(core.warnings.empty());
    runFor(0.1);

    const auto silent = addSprite();
    // This hide would otherwise leave a second sfx_out in the warnings.
    silent->anydata.set(BasicAnims::kSkipCloseSoundKey, true);
    BasicAnims::inoutByPop(silent, true, options);
    runFor(0.1);
    BasicAnims::inoutByPop(sprite, true, options);
    EXPECT_THAT(core.warnings,
                testing::ElementsAre(testing::HasSubstr("sfx_in"), testing::HasSubstr("sfx_out")));
}

TEST_F(ShowHide, PopAnimatesASubstituteOrWithoutItsPictureTheSprite) {
    const PopOptions pop = {.anim_fake = kDot, .size_from = 1, .time = 1};
    BasicAnims::inoutByPop(sprite, false, pop);
    EXPECT_FALSE(sprite->visible());
    const auto substitute = spawned(*root).at(0);
    jumpTo(0.5);
    EXPECT_EQ(substitute->position(), Point(kWidth / 2, kHeight / 2));
    EXPECT_NEAR(substitute->alpha(), 0.15, 1e-6);
    // Half way between a scale of 1 and the one at which the dot is as wide as the sprite.
    EXPECT_EQ(substitute->scaleX(), (1 + kWidth / kDotSize) / 2.0);
    jumpTo(1);
    EXPECT_TRUE(sprite->visible());
    EXPECT_TRUE(substitute->isDisposed());

    BasicAnims::inoutByPop(sprite, true, pop);
    EXPECT_TRUE(sprite->isDisposed());
    // The sprite has gone at once and the one child left is the substitute, which plays the hide
    // in its place.
    EXPECT_EQ(root->numChildren(), 1);
    advance(1);
    EXPECT_EQ(root->numChildren(), 0);

    const auto plain = addSprite();
    // With no picture for the substitute, the pop runs on the sprite itself, as its scale shows.
    BasicAnims::inoutByPop(plain, false, {.anim_fake = "missing", .size_from = 0.5});
    EXPECT_EQ(plain->scaleX(), 0.5);
}

TEST_F(ShowHide, HidesWithNothingToShowRemoveAtOnce) {
    // No frame runs between the call and the check, so each of these must remove the node by
    // itself. The third starts a real fade and cuts it short: removeAnims then completes the
    // removal and leaves no half-faded node behind.
    const std::function<void(Ref<UISprite>)> hides[] = {
        [](auto node) { BasicAnims::inoutByPop(node, true); },
        [](auto node) { node->setVisible(false), BasicAnims::unchildByAlpha(node); },
        [](auto node) { BasicAnims::unchildByAlpha(node), BasicAnims::removeAnims(node); },
        [](auto node) { BasicAnims::hideWithGradientLayer(node, "missing"); },
        [](auto node) { BasicAnims::decorateWithVFL(node, "fade_out, t1,x5"); },
    };
    for (const auto& hide : hides) {
        const auto node = addSprite();
        hide(node);
        EXPECT_TRUE(node->isDisposed()) << &hide - hides;
    }
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(ShowHide, FadeWaitsShowsStaysAndLeaves) {
    BasicAnims::showByAlpha(sprite, 0.4, {.alpha = 0.8, .delay = 1, .unchild_after = 2});
    // Waits until 1, rises to 0.8 by 1.4 and stays for 2 s, until 3.4. It leaves twice as fast as
    // it came, losing 0.4 in 0.1 s.
    expectCourse(&Node::alpha, {{1, 0}, {1.2, 0.4}, {3.4, 0.8}, {3.5, 0.4}});
    jumpTo(3.7);
    EXPECT_TRUE(sprite->isDisposed());
}

TEST_F(ShowHide, FlightsBounce) {
    BasicAnims::inoutFlyIn(sprite, false, {.time = 1, .x_from = 100, .x_from2 = 10});
    // The flight takes the first 0.8 s and slows down as a cube: half way, 100 * 0.5 * 0.5 * 0.5 =
    // 12.5 are left. The rest is a bounce out to x_from2 and back.
    expectCourse(&Node::x, {{0, 100}, {0.4, 12.5}, {0.8, 0}, {0.9, 10}, {1, 0}});
    BasicAnims::inoutFlyIn(
        sprite, true,
        {.delay = 1, .time = 1, .y_from = 100, .y_from2 = -10, .y_from3 = 20, .yease_in2 = true});
    // The clock stands at 1, so the delay ends at 2. The last leg goes from 20 at 2.5 to 100 at 3,
    // and yease_in2 makes it a square: 20 + 80 * 0.25 = 40 at its middle.
    expectCourse(&Node::y, {{2, 0}, {2.1, -10}, {2.2, 0}, {2.5, 20}, {2.75, 40}});
    jumpTo(3);
    EXPECT_TRUE(sprite->isDisposed());
}

TEST_F(ShowHide, AnInterruptedZoomLandsOnTheSpritesOwnScale) {
    sprite->setScale(2);
    BasicAnims::showByPopOut(sprite, 0, 40, {.fade_in = 1, .lerp = false});
    jumpTo(0.5);
    EXPECT_NEAR(sprite->scaleX(), 1.2, 1e-6);
    EXPECT_EQ(sprite->y(), 20);
    EXPECT_TRUE(BasicAnims::isInAnims(sprite));
    // Removing the zoom puts the sprite in its final state, and that is the scale of 2 it had
    // before and not 1.
    EXPECT_EQ(BasicAnims::removeAnims(sprite), 1);
    EXPECT_EQ(sprite->scaleX(), 2);
    EXPECT_EQ(sprite->y(), 0);
    EXPECT_EQ(sprite->alpha(), 1);
}

TEST_F(ShowHide, RevealsMoveOnFromTheCurrentClip) {
    const auto spin = BasicAnims::decorateWithRotation(sprite, 100);
    // With a duration of 0 the clip is set at once and the rotation goes on; the timed reveal
    // below stops it.
    BasicAnims::showByHorizontalReveal(sprite, 0.2, 0);
    EXPECT_TRUE(spin->isActive());
    BasicAnims::showByHorizontalReveal(sprite, 0.6, 2);
    EXPECT_FALSE(spin->isActive());
    jumpTo(1);
    // Half of the 2 s from 0.2 to 0.6.
    EXPECT_NEAR(sprite->getHmask(), 0.4, 1e-9);
}

TEST_F(ShowHide, DissolveFinishesUnlessAnotherFilterTakesOver) {
    int finished = 0;
    const auto usurped = addSprite();
    const auto hidden = addSprite();
    BasicAnims::showWithGradientLayer(sprite, kDot, {.onFinish = [&] { ++finished; }});
    BasicAnims::showWithGradientLayer(usurped, kDot, {.onFinish = [&] { ++finished; }});
    BasicAnims::hideWithGradientLayer(hidden, kDot);
    runFor(0.9);
    EXPECT_TRUE(sprite->filter());
    EXPECT_FALSE(hidden->isDisposed());

    // The new filter pushes out the one that the dissolve works with. That dissolve must neither
    // call onFinish nor clear the newcomer, so finished ends at 1 and not 2.
    usurped->setFilter(make<FilterOutline>(0, 0, 1));
    runFor(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sprite->filter());
    EXPECT_TRUE(usurped->filter());
    EXPECT_TRUE(hidden->isDisposed());
}

}  // namespace
}  // namespace apsis
