/*
 * Checks how sprites are placed, sized, masked and filtered, and what ends together with them.
 * Placement uses a logical size, which freezeDimensions can set apart from the drawn content.
 * Removal actions, timers, listeners and attached references are tied to the sprite, and the later
 * tests end it in different ways to see them run or stop.
 */
#include "display/sprite.h"

#include "support/stage_environment.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using SpriteTest = StageEnvironment;

TEST_F(SpriteTest, PlacesChildrenByLogicalSizeOnWholePixels) {
    const Ref<UISprite> parent = box(10, 10);
    parent->freezeDimensions(301, 101);
    const Ref<UISprite> child = box(100, 50);
    // The fields are the parent's fractions, the offsets and the child's fractions. The default
    // halves give (301 - 100) / 2 = 100.5, cut to 100. Offsets lose their own fractions first: 101
    // - 2 - 50 = 49. Null and NaN fall back on the default half.
    const std::pair<Placement, Point> cases[] = {
        {{}, {100, 25}},
        {{0, 0, 0, 0, 0.505, 0}, {-50, 0}},
        {{1, 1, 2.7, -2.7, 1, 1}, {203, 49}},
        {placementFrom(Value::list({"0", nullptr, "", 4, kNaN})), {-50, 29}},
    };
    for (const auto& [placement, expected] : cases) {
        parent->addChildAlignedA(child, placement);
        EXPECT_EQ(child->position(), expected);
    }
    parent->addChildAligned(nullptr);
}

TEST_F(SpriteTest, LogicalSizeFollowsTheScale) {
    const Ref<UISprite> sprite = box(30, 30);
    // A 0 leaves that side at its drawn size, here 30.
    sprite->freezeDimensions(0, 80);
    sprite->setScaleY(-1);
    EXPECT_EQ(Point(sprite->ww(), sprite->hh()), Point(30, -80));

    sprite->freezeDimensions(50, 50);
    sprite->setScale(2);
    sprite->undumpState(sprite->dumpState());
    EXPECT_EQ(sprite->ww(), 200);
}

TEST_F(SpriteTest, GeneratedNamesGiveQuadsAndUnknownOnesNothing) {
    const Ref<UISprite> quad = UISprite::wrapAround("gen://q_with(color:#33FF0000)_ww40_hh20", 0, 0, 0.5, 1);
    EXPECT_EQ(quad->bounds(), Rect(-20, -20, 40, 20));
    EXPECT_EQ(quad->inner_image->color(), 0xFF0000u);
    // 0x33 / 0xFF is 51 / 255 = 0.2. A colour without alpha digits is opaque, and a quad without a
    // colour is transparent.
    EXPECT_DOUBLE_EQ(quad->inner_image->alpha(), 0.2);
    EXPECT_EQ(UISprite::wrapAround("gen://q_with(color:#0F0)")->inner_image->alpha(), 1);
    EXPECT_EQ(UISprite::wrapAround("gen://q")->inner_image->alpha(), 0);

    EXPECT_FALSE(UISprite::wrapAround("nowhere"));
    EXPECT_THAT(core.warnings, ElementsAre("UISprite: wrapAround: no asset nowhere"));
}

TEST_F(SpriteTest, MasksShowFractionsAndFrames) {
    const Ref<UISprite> sprite = box(200, 100);
    // With false the mask keeps the far side: a quarter of 200 is 50, starting at 150.
    sprite->addHmask(0.25, false);
    EXPECT_EQ(sprite->mask(), Rect(150, 0, 50, 100));
    sprite->addVmask(0.1, false);
    EXPECT_EQ(sprite->mask(), Rect(0, 90, 200, 10));
    // The fraction is clamped to 1, and a full one removes the mask.
    sprite->addHmask(7);
    EXPECT_FALSE(sprite->mask());
    EXPECT_EQ(sprite->getHmask(), 1);
    // Frames count from 0, so column 3 of 4 starts at 150 and row 1 of 2 at 50. The flag moves the
    // pivot to the frame's centre.
    sprite->addAMaskFrame(3, 1, 4, 2, true);
    EXPECT_EQ(sprite->mask(), Rect(150, 50, 50, 50));
    EXPECT_EQ(Point(sprite->pivotX(), sprite->pivotY()), Point(175, 75));
}

TEST_F(SpriteTest, FiltersNeverNest) {
    const Ref<UISprite> inner = box(5, 5);
    const Ref<UISprite> outer = UISprite::wrapAroundSprite(UISprite::wrapAroundSprite(inner));
    EXPECT_TRUE(inner->attachFilter(make<ColorFilter>()));
    // The filter of an ancestor wins: inner loses its own and gets no new one, though clearing is
    // still allowed.
    EXPECT_TRUE(outer->attachFilter(make<ColorFilter>()));
    EXPECT_FALSE(inner->attachFilter(make<ColorFilter>()));
    EXPECT_FALSE(inner->filter());
    EXPECT_TRUE(inner->attachFilter(nullptr));
}

TEST_F(SpriteTest, RemovalActionsRunOnceEach) {
    const Ref<UISprite> sprite = shownBox({0, 0, 5, 5});
    const Ref<UISprite> companion = shownBox({0, 0, 5, 5});
    std::string order;
    sprite->addOnRemovedFromStage([&](UISprite& leaving) {
        order += 'a';
        // An action added while the actions run waits for the next removal, so the first result
        // lacks the 'c'.
        leaving.addOnRemovedFromStage([&] { order += 'c'; });
    });
    sprite->addOnRemovedFromStage(companion);
    sprite->addOnRemovedFromStage([&] { order += 'b'; });

    sprite->removeFromParent();
    EXPECT_EQ(order, "ab");
    EXPECT_TRUE(companion->isDisposed());
    layer->addChild(sprite);
    UISprite::unchild(sprite);
    EXPECT_EQ(order, "abc");
    // The sprite is disposed by now, so a new action runs at once.
    sprite->addOnRemovedFromStage([&] { order += 'd'; });
    EXPECT_EQ(order, "abcd");
}

TEST_F(SpriteTest, AFunctorActionIsAppliedToTheSpriteWhenAnAncestorLeaves) {
    const Ref<UISprite> sprite = box(5, 5);
    const Ref<UISprite> parent = UISprite::wrapAroundSprite(sprite);
    layer->addChild(parent);
    std::string order;
    sprite->addOnRemovedFromStage([&] { order += 'a'; });
    // The functor receives the sprite itself, not the parent that was removed, and keeps its place
    // among the other actions.
    sprite->addOnRemovedFromStage(zunFunctor::callback1r(
        [&](const Value& leaving) { order += leaving.object<UISprite>() == sprite ? 'f' : '?'; }));
    sprite->addOnRemovedFromStage([&] { order += 'b'; });

    parent->removeFromParent();
    EXPECT_EQ(order, "afb");
}

TEST_F(SpriteTest, TimersAndListenersEndWithTheSprite) {
    // The reset drops the last reference, so neither the timer nor the listener may hold a counted
    // one. In the last case the sprite is still referenced and ends by leaving the stage with its
    // parent.
    const std::function<void(Ref<UISprite>&)> endings[] = {
        [](Ref<UISprite>& sprite) { sprite->finalize(false); },
        [](Ref<UISprite>& sprite) { sprite->dispose(); },
        [](Ref<UISprite>& sprite) { sprite.reset(); },
        [&](Ref<UISprite>& sprite) {
            layer->addChild(UISprite::wrapAroundSprite(sprite));
            layer->removeChildren();
        },
    };
    for (const auto& end : endings) {
        Ref<UISprite> sprite = UISprite::create("probe");
        int ticks = 0;
        int heard = 0;
        sprite->startLocalTimer_tf(100, [&] { ++ticks; });
        sprite->startLocalListener("ping", [&](const Value& data) { heard += data.toInt(); });
        run(250);
        zunMixins::GLOBAL_BROADCAST("ping", 5);
        EXPECT_EQ(UISprite::uispr_localtimers_dbg()["lt_probe"], 1);

        end(sprite);
        run(250);
        zunMixins::GLOBAL_BROADCAST("ping", 5);
        // The first 250 ms gave two ticks and the first broadcast 5; the second round must add
        // nothing.
        EXPECT_EQ(ticks, 2);
        EXPECT_EQ(heard, 5);
        EXPECT_EQ(timerCount(), 0u);
        EXPECT_TRUE(UISprite::uispr_localtimers_dbg().empty());
    }
}

TEST_F(SpriteTest, DisposingBreaksCycles) {
    struct Keeper {
        Ref<UISprite> sprite;
    };
    const Ref<UISprite> sprite = shownBox({0, 0, 5, 5});
    // The attachment, anydata and the timer's callback each hold the sprite, so dropping outside
    // references would not free it. Disposal has to clear all three, here from inside that
    // callback, which leaves the local reference.
    sprite->attachment<Keeper>().sprite = sprite;
    sprite->anydata.set("self", sprite);
    sprite->startLocalTimer_tf(10, [sprite] { UISprite::unchild(sprite); });
    run(100);
    EXPECT_EQ(sprite->refCount(), 1);
}

}  // namespace
}  // namespace apsis
