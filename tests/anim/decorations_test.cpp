/*
 * Checks the decorating effects of `BasicAnims` by moving the clock and reading positions, scales,
 * alphas and spawned children. The tests pin down timing, what a repeated call does, and how an
 * effect ends. Many finish by expecting no timers, which shows that the effect has stopped its own
 * work and not merely become invisible.
 */
#include <gmock/gmock.h>

#include "anim/animation_fixture.h"
#include "anim/easing.h"
#include "core/configs.h"

namespace apsis {
namespace {

using Decoration = AnimationFixture;

// Within a beat of 1 s the value holds for 0.8 s and changes during the last 0.2 s. At 0.9 s it is
// half way from 1 to 0.5, so 0.75. The reading at 2.9 s is the same point one full cycle later.
TEST_F(Decoration, WavesHoldSwitchAndCloseTheCycle) {
    BasicAnims::decorateWithWaves(sprite, {1, 0.5}, 1, 0.2, false, {.wave_size = true});
    expectCourse(&Node::scaleX, {{0.8, 1}, {0.9, 0.75}, {1.8, 0.5}, {1.9, 0.75}});
    jumpTo(2);
    expectCourse(&Node::scaleX, {{2.9, 0.75}});
}

TEST_F(Decoration, ABobIsPatchedWhileItRunsAndRebuiltAfterwards) {
    const auto bob = BasicAnims::decorateWithUpDown(sprite, 2, 0, 8, false, {.patchold = true});
    // Half way through the 1 s outward leg the bob has covered 7 of its 8 units; an even pace
    // would give 4.
    expectCourse(&Node::y, {{0.5, 7}});
    // Patching returns the running animation with new offsets, so it reaches (30, 16) at the turn.
    // Once `removeAnims` has put the sprite back, the same call must build a new one.
    EXPECT_EQ(BasicAnims::decorateWithUpDown(sprite, 2, 30, 16, false, {.patchold = true}), bob);
    jumpTo(1);
    EXPECT_EQ(sprite->position(), Point(30, 16));
    BasicAnims::removeAnims(sprite);
    EXPECT_EQ(sprite->position(), Point(0, 0));
    EXPECT_NE(BasicAnims::decorateWithUpDown(sprite, 2, 0, 8, false, {.patchold = true}), bob);
}

TEST_F(Decoration, ASlowBobTakesTheEasedValuesAsTheyAre) {
    // Five units down and back in ten seconds, as the station bobs: the way down eases out, and so does the
    // way back up.
    BasicAnims::decorateWithUpDown(sprite, 10, 0, -5);
    // Each leg takes 5 s. At 6.1 s the way up is at 6.1 / 5 - 1 = 0.22 of its course.
    const auto down = [](double seconds) { return DefaultLerper_EaseOut(seconds / 5, 0, -5, {}); };
    const auto up = [](double seconds) { return DefaultLerper_EaseOut(seconds / 5 - 1, -5, 0, {}); };
    expectCourse(&Node::y, {{0.7, down(0.7)}, {1.3, down(1.3)}, {6.1, up(6.1)}, {9.2, up(9.2)}});
    EXPECT_NE(down(0.7) * 8, std::round(down(0.7) * 8)) << "a value off any grid of eighths";

    int moves = 0;
    // Ten seconds make one whole cycle, so both turns are included.
    for (int frame = 0; frame < 10 * kTicksPerSecond; ++frame) {
        const double was = sprite->y();
        runFrames(1);
        moves += sprite->y() != was;
    }
    // Still only where the way turns, and as it nears the turn.
    EXPECT_GT(moves, 9 * kTicksPerSecond);
}

TEST_F(Decoration, AShakeIsNotRestartedAndEndsWhereItBegan) {
    BasicAnims::decorateWithShake(sprite, 300, {.delay = 500, .timestep = 30, .xoff_ft = {4, 4}});
    // Comes while the first shake is still waiting out its delay. Had it taken effect, 100 would
    // appear among the places.
    BasicAnims::decorateWithShake(sprite, 300, {.timestep = 30, .xoff_ft = {100, 100}});
    std::vector<double> places = {0};
    for (int frame = 0; frame < 60; ++frame) {
        runFrames(1);
        if (sprite->x() != places.back()) places.push_back(sprite->x());
    }
    EXPECT_THAT(places, ::testing::ElementsAre(0, 4, 0));  // late, but one jolt all the same
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(Decoration, ADriftGlidesOntoItsPathAndObeysItsFlag) {
    // With these coefficients the path stands still at the right edge, half way down.
    BasicAnims::decorateWithSinfly(sprite, {.auto_stopflag = "halt",
                                            .blend_time = 2,
                                            .hh_ft = {0, 40},
                                            .koeffs = WanderCoefficients{0, kPi / 2},
                                            .ww_ft = {0, 100}});
    // Half of the 2 s blend brings x half way to 100, and y half way to 20, the middle of its
    // range.
    expectCourse(&Node::x, {{1, 50}});
    EXPECT_EQ(sprite->y(), 10);
    // False pauses the drift, and the paused time does not count towards the blend: after erasing
    // the flag, one more second completes it. True ends the drift and its timer.
    sprite->anydata.set("halt", false);
    expectCourse(&Node::x, {{3, 50}});
    sprite->anydata.erase("halt");
    expectCourse(&Node::x, {{4, 100}});
    sprite->anydata.set("halt", true);
    advance(1);
    EXPECT_EQ(timerCount(), 0u);

    BasicAnims::decorateWithSinfly(UISprite::create(), {});
    EXPECT_THAT(core.warnings, ::testing::ElementsAre("decorateWithSinfly skipped: no stage"));
}

TEST_F(Decoration, OrbitsTakeTheirPhaseFromTheWallClock) {
    BasicAnims::decorateWithSolOrbit(sprite, 4, 100, 50);
    jumpTo(1);
    // Started a second later, yet it lands at once where the first sprite is: a quarter of the 4 s
    // period, with y at its full 50.
    const auto late = addSprite();
    BasicAnims::decorateWithSolOrbit(late, 4, 100, 50);
    EXPECT_EQ(late->position(), sprite->position());
    EXPECT_EQ(late->y(), 50);
    EXPECT_NEAR(late->scaleX(), 0.1, 1e-6);

    // A period of 0 must not break the phase; the sprite rests at the right end of the orbit.
    const auto no_period = addSprite();
    BasicAnims::decorateWithSolOrbit(no_period, 0, 100, 50);
    EXPECT_EQ(no_period->position(), Point(100, 0));
}

TEST_F(Decoration, AFollowerCoastsAndFadesOnceItsTargetIsGone) {
    const auto target = addSprite();
    target->setX(100);
    BasicAnims::decorateWithFollow(sprite, target, {.fracstep = 0.5});
    // Each frame covers half of what is left: 0, 50, 75. With the target gone, the last step of 25
    // repeats per frame, whatever its length, up to 125. The fade then takes a second from 1.4 s.
    expectCourse(&Node::x, {{0.1, 50}, {0.2, 75}});
    UISprite::unchild(target);
    expectCourse(&Node::x, {{0.3, 100}, {1.2, 125}, {1.4, 125}});
    expectCourse(&Node::alpha, {{1.9, 0.5}});
    jumpTo(2.4);
    EXPECT_TRUE(sprite->isDisposed());
}

TEST_F(Decoration, ATrailKeepsItsDistanceAndFacesAlongItself) {
    BasicAnims::decorateWithFlows(sprite, {{.respic = kDot, .scale_ft1 = {1, 1}, .scale_ft2 = {3, 3}}},
                                  {.auto_mindist = 15,
                                   .auto_orient = true,
                                   .partikle_layer = root,
                                   .partikle_lifetime = 1000,
                                   .timelimit_ms = 350,
                                   .timestep_partikles = 1});
    // Steps of 10 stay under the distance of 15 until the sprite has gone 20, so the first
    // particle comes in the third frame, at 300 ms and still within the limit of 350.
    for (const double y : {0, 10, 20}) {
        EXPECT_TRUE(spawned(*root).empty());
        sprite->setY(y);
        advance(0.1);
    }
    const auto particle = spawned(*root).at(0);
    EXPECT_EQ(particle->position(), Point(kWidth / 2, kHeight / 2 + 20));
    EXPECT_NEAR(particle->rotation(), kPi / 2, 1e-6);
    // Half of the 1000 ms life gives the middle of the scales 1 and 3.
    advance(0.5);
    EXPECT_EQ(particle->scaleX(), 2);
    advance(0.5);
    EXPECT_TRUE(particle->isDisposed());
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(Decoration, ThrottlesAreSharedByASpritesSetsButNotBetweenSprites) {
    const ParticleSet lasting = {.interval_ft = {1000, 1000}, .lifetime_ft = {0, 0}, .respic = kDot};
    const auto other = addSprite();
    BasicAnims::decorateWithFlows(sprite, {lasting, lasting});
    BasicAnims::decorateWithFlows(other, {lasting});
    // Two sets on one sprite yield as many particles as one set on the other; separate throttles
    // would have made 4.
    runFor(2.8);
    EXPECT_EQ(spawned(*sprite).size(), 2u);
    EXPECT_EQ(spawned(*other).size(), 2u);
}

TEST_F(Decoration, AGlintSweepsAtIntervalsUnlessPaused) {
    BasicAnims::decorateWithBlendHighlight(sprite,
                                           {.delay = 8, .range = {0, 0.9}, .refpic = kDot, .time = 0.5});
    jumpTo(8);
    const auto glint = spawned(*sprite).at(0);
    EXPECT_EQ(glint->position(), Point(kDotSize, kHeight / 2));
    EXPECT_EQ(glint->height(), kHeight);
    jumpTo(8.25);
    // The sweep ends at 0.9 * 200 - 5 = 175, so half of its 0.5 s gives (10 + 175) / 2 = 92.5.
    EXPECT_EQ(glint->x(), (kDotSize + 0.9 * kWidth - kDotSize / 2) / 2);
    zunConfigs::IS_PAUSED = 1;
    // The next glint would be due now, 8 s after the first, but the pause holds it back.
    jumpTo(16);
    EXPECT_TRUE(spawned(*sprite).empty());
}

TEST_F(Decoration, AGlintGivesBackTheRangeOfItsCentre) {
    Pixels pixels(20, 20);
    zunAssetMan::assetSetTexture("wide_glint", Texture::fromPixels(std::move(pixels)));
    // The call writes pixels over the fractions it was given. On a width of 200, 0.25 to 0.75 is
    // 50 to 150, drawn in by half the glint's 20 to 60 and 140.
    const std::pair<Interval, Interval> cases[] = {{{0, 1}, {10, 190}}, {{0.25, 0.75}, {60, 140}}};
    for (const auto& [given, taken] : cases) {
        GlintOptions options{.range = given, .refpic = "wide_glint"};
        BasicAnims::decorateWithBlendHighlight(addSprite(), options);
        EXPECT_EQ(options.range.from, taken.from);
        EXPECT_EQ(options.range.to, taken.to);
    }
}

TEST_F(Decoration, BorderSparksFlyOutwardFromTheEdges) {
    BasicAnims::decorateWithBorderFlows(sprite, kDot, 1, {.spd_mul = 1});
    runFor(0.9);
    EXPECT_TRUE(spawned(*sprite).empty());
    // The count may lie between 15 and 25, and no spark may be inside the sprite's rectangle.
    runFor(0.5);
    EXPECT_NEAR(spawned(*sprite).size(), 20, 5);
    for (const auto& spark : spawned(*sprite))
        EXPECT_FALSE(Rect(0, 0, kWidth, kHeight).contains(spark->position()));
    runFor(1);
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(Decoration, ATransferSendsItsCountAndItsParticlesOutlastRemoveAnims) {
    BasicAnims::decorateWithPartikleTransfer(sprite, 0, 0, 1000, 0, {kDot}, {.dir = -1, .max_partikles = 5});
    runFor(3.15);
    const auto particles = spawned(*sprite);
    ASSERT_EQ(particles.size(), 5u);
    // A result of 0 means that `removeAnims` found nothing to remove on the particle, which flies
    // on and disappears by itself within the next second.
    EXPECT_EQ(BasicAnims::removeAnims(particles[0].as<UISprite>()), 0);
    EXPECT_NEAR(particles[0]->x(), 880, 35);
    runFor(1);
    EXPECT_TRUE(spawned(*sprite).empty());
}

}  // namespace
}  // namespace apsis
