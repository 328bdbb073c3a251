/*
 * Plays comma-separated animation texts on sprites in virtual time and compares the sprites with
 * values worked out by hand. The texts go through decorateWithVFL, except where readVfl is asked
 * directly which tokens it rejected. AnimationFixture supplies the sprite, the clock and the
 * recorded warnings that the checks read.
 */
#include "anim/vfl.h"
#include "anim/animation_fixture.h"

namespace apsis {
namespace {

using Vfl = AnimationFixture;

TEST_F(Vfl, TextsGiveTheirValues) {
    const struct {
        std::string_view text;
        VflOptions options;
        double seconds;
        Reading read;
        double expected;
    } cases[] = {
        {"t0,a0,y5,t0.2,a1,y0,t3.0,a1,y0,t4.0,a0,y-20,die", {}, 3.5, &Node::y, 0},
        {"t0,s1, t0.2,s1.2, t0.4,s1", {}, 0.2, &Node::scaleX, 0.6},
        {"sx1,sy1,t1,sx3,sy5", {.sy_mul = 1}, 0.5, &Node::scaleY, 3},
        {"t0,y600/easein, t1,y0/easein", {}, 0.5, &Node::y, 310},
        {"t0 easein,x0, t1,x80", {}, 0.5, &Node::x, 20},
        {"t0easeinout,x0,t1,x80", {}, 0.25, &Node::x, 15},
        {"t0cubic_a0cubic_b1,x0,t1,x64", {}, 0.25, &Node::x, 20},
        {"t0easeout quadr_a0,x0,t1,x80", {}, 0.5, &Node::x, 30},
        {"t0,y600,t0.7,y10,t0.8,y0,invert", {}, 0.1, &Node::y, 20},
        {"t1,x50", {.x_mul = -2}, 0.5, &Node::x, -90},
        {"t1,x50", {.absolute = true}, 0.5, &Node::x, 30},
        {"t0,x0,t1,x10,-,x40", {.time_offset = 0.5}, 2.25, &Node::x, 35},
        {"t1,x0,t2,x10", {.time_mul = 2}, 3, &Node::x, 15},
        {"t1,r90", {}, 1, &Node::rotation, 0.5 + kPi / 2},
        {"t1,r90", {.absolute = true}, 1, &Node::rotation, 0.5 + kPi / 2},
        {"fade_in(time:2,delay=1)", {}, 2, &Node::alpha, 0.5},
        {"fade_out time", {}, 0.25, &Node::alpha, 0.75},
        {"x5,t1.2.3,x-,t-,),((,\xff", {}, 1, &Node::x, 10},  // what cannot be read counts as 0
    };
    for (const auto& row : cases) {
        const auto node = addSprite();
        // The expected numbers build on this start. With x_mul -2, x50 means 10 - 100 = -90, while
        // absolute goes from 10 to 50 and passes 30 halfway. A halved easein covers 0.125 of 80,
        // so x is 20. Rotation is added to 0.5 even when absolute is set.
        node->setPosition(10, 10);
        node->setScale(0.5);
        node->setRotation(0.5);
        EXPECT_TRUE(BasicAnims::decorateWithVFL(node, row.text, row.options));
        advance(row.seconds);
        EXPECT_NEAR((*node.*row.read)(), row.expected, 1e-4) << row.text;
    }
}

TEST_F(Vfl, MalformedTokensAreLeftOutWithoutAWord) {
    EXPECT_EQ(readVfl({"t0", "x5", "t1.2.3", "y-", "jump"}, {}, 0).malformed,
              (std::vector<std::string>{"t1.2.3", "y-", "jump"}));
    EXPECT_TRUE(BasicAnims::decorateWithVFL(sprite, "t0,x5, t1.2.3,y-, jump"));
    EXPECT_TRUE(core.warnings.empty());
}

TEST_F(Vfl, FlagsCountAnywhereInATextButOnlyAsWholeTokensOfAList) {
    const auto listed = addSprite();
    BasicAnims::decorateWithVFL(sprite, "t1,x5/die");
    BasicAnims::decorateWithVFL(listed, std::vector<std::string>{"t1", "x5/die"});
    jumpTo(1);
    EXPECT_TRUE(sprite->isDisposed());
    EXPECT_FALSE(listed->isDisposed());
}

TEST_F(Vfl, LoopedTracksRepeatEachWithItsOwnPeriodUntilStopped) {
    BasicAnims::decorateWithVFL(sprite, "a0,x0, t1,a1, t2,x100, loop, die");
    // The alpha track ends at 1 s and the x track at 2 s. At 1.5 s alpha is therefore halfway
    // through its second round, while x is still in its first, at 75.
    jumpTo(1);
    jumpTo(1.5);
    EXPECT_EQ(sprite->alpha(), 0.5);
    EXPECT_EQ(sprite->x(), 75);
    runFor(3);
    // A blank text leaves the loop running. An empty one also returns false but ends it, and only
    // then does the die that the loop held back dispose the sprite.
    EXPECT_FALSE(BasicAnims::decorateWithVFL(sprite, "  "));
    EXPECT_FALSE(sprite->isDisposed());
    EXPECT_FALSE(BasicAnims::decorateWithVFL(sprite, ""));
    EXPECT_TRUE(sprite->isDisposed());
}

TEST_F(Vfl, SinflyDriftsInsideItsBox) {
    BasicAnims::decorateWithVFL(sprite, "sinfly(w20,spd0.5)");
    double farthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        runFrames(1);
        farthest = std::max(farthest, std::abs(sprite->x()));
    }
    // The bounds are wide: the sprite has to get at least 10 away but no more than the 20 of w20.
    EXPECT_NEAR(farthest, 15, 5);
    EXPECT_EQ(sprite->y(), 0);
}

}  // namespace
}  // namespace apsis
