/*
 * Checks how items are stacked and flowed, and how nodes are moved and fitted, mostly with 40 x 30
 * boxes and the default gap of 5.
 */
#include "display/layout.h"

#include "display/align_util.h"
#include "display/stage_2d_util.h"
#include "support/stage_environment.h"

namespace apsis {
namespace {

class LayoutTest : public StageEnvironment, protected ItemLayout {
protected:
    Ref<UISprite> a = box(40, 30);
    Ref<UISprite> b = box(40, 30);
    Ref<UISprite> c = box(40, 30);
};

TEST_F(LayoutTest, StacksPutTheGapBeforeSpritesOnly) {
    // 30 + 50 + 5 + 30 = 115: a number takes its own size without a gap, and text and null take
    // nothing.
    EXPECT_EQ(distributeItemsVertically({a, 50, "skipped", nullptr, b}), Rect(0, 0, 50, 115));
    EXPECT_EQ(b->y(), 85);
    EXPECT_EQ(distributeItemsHorizontally({0, a, b}, 2), Rect(0, 0, 84, 30));
    centerItemsVertically({a}, 10, 15);
    EXPECT_EQ(a->position(), Point(2, -2.5));
}

TEST_F(LayoutTest, FlowsWrapAndStop) {
    // a and b end at 85; c would reach 130, so it wraps.
    const std::optional<FlowResult> flow = distributeItemsFlowly(std::vector{a, b, c}, 100);
    EXPECT_EQ(b->position(), Point(45, 0));
    EXPECT_EQ(c->position(), Point(0, 35));
    EXPECT_EQ(Point(flow->width, flow->height), Point(85, 65));

    EXPECT_EQ(distributeItemsFlowly({a, b, c}, 100, 35)->last_index, 1);
    distributeItemsFlowly({a, LINE_BREAK, b}, 100);
    EXPECT_EQ(b->position(), Point(5, 35));
    // 40 fits into 42, but not together with the gap of 5, so a moves down.
    distributeItemsFlowly({a}, 42);
    EXPECT_EQ(a->position(), Point(0, 5));
    EXPECT_FALSE(distributeItemsFlowly({}, 100));
}

TEST_F(LayoutTest, NodesMoveIntoViewAndToOtherParents) {
    a->setPosition(-10, 750);
    layer->addChild(a);
    EXPECT_TRUE(zunStageGpuUtil::moveIntoView(a));
    EXPECT_EQ(a->position(), Point(0, 738));
    // Spanning 0 to 40 against 10 to 36, a is pushed right by 10 and back by 4.
    EXPECT_TRUE(zunStageGpuUtil::moveIntoView(a, Rect(10, 0, 26, 768)));
    EXPECT_EQ(a->x(), 6);

    const Ref<UISprite> holder = shownBox({100, 200, 5, 5});
    EXPECT_TRUE(zunStageGpuUtil::reparentTo(a, holder, 1, 0));
    EXPECT_EQ(a->localToGlobal(), Point(7, 738));
    EXPECT_FALSE(zunStageGpuUtil::reparentTo(a, holder));
    EXPECT_FALSE(zunStageGpuUtil::reparentTo(layer, b));

    // A limit of 0 does not count, which leaves 25 / 100.
    EXPECT_EQ(zunAlignUtil::scale2FitSize({200, 100}, 0, 25), 0.25);
    EXPECT_EQ(zunAlignUtil::scale2FitSize({200, 100}, 999, 999), 1);
}

}  // namespace
}  // namespace apsis
