/*
 * Drives a scrolling area with simulated pointer input and reads back where its content went. A
 * test calls build first and follows dragBy with letGo, because the drag leaves the pointer
 * pressed. Scrolling down makes the content's y more negative, so ten rows of 100 in a viewport of
 * 200 range from 0 to -800.
 */
#include "ui/area_scrollable.h"

#include "ui/toolkit_fixture.h"

namespace apsis {
namespace {

// A viewport of 200 x 200 at (100, 100) over ten rows of 100.
class ScrollArea : public ToolkitFixture {
protected:
    void build(ScrollOptions options, int row_count = 10) {
        area = UIAreaScrollable::create(200, 200, std::move(options));
        for (int row = 0; row < row_count; ++row)
            area->addChildAtPos(rows.emplace_back(box(200, 100)), 0, row * 100);
        area->setPosition(100, 100);
        layer->addChild(area);
    }
    void dragBy(Point from, double dy) {
        hover(from);
        machine.input().press();
        frame();
        hover(from + Point(0, dy));
    }
    void letGo() {
        machine.input().release();
        frame();
    }
    double position() const { return area->content_foreground->y(); }

    Ref<UIAreaScrollable> area;
    std::vector<Ref<UISprite>> rows;
};

TEST_F(ScrollArea, AQuickReleaseFlingsAndASlowOneDoesNot) {
    build({.vertical = true});
    dragBy({200, 280}, -60);
    // Holding the pointer still before the release leaves no speed for a fling.
    run(200);
    letGo();
    run(200);
    EXPECT_EQ(position(), -60);

    dragBy({200, 280}, -60);
    letGo();
    std::vector<double> moves;
    for (int tick = 0; tick < 4; ++tick) {
        const double before = position();
        frame();
        moves.push_back(before - position());
    }
    EXPECT_THAT(moves, testing::ElementsAre(5, 5, 5, 4));
    run(1000);
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(ScrollArea, OnlyTheFarEndIsElastic) {
    build({.content_rezina_hh = 30, .vertical = true});
    dragBy({200, 120}, 80);
    EXPECT_EQ(position(), 0);
    letGo();

    area->setViewportRelative(0, 1);
    EXPECT_EQ(position(), -800);
    dragBy({200, 280}, -80);
    // The whole drag would reach -880, but the stretch stops content_rezina_hh past the end: -800
    // - 30 = -830.
    EXPECT_EQ(position(), -830);
    letGo();
    frame();
    EXPECT_EQ(position(), -826);
    run(500);
    EXPECT_EQ(position(), -800);
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(ScrollArea, AShortContentRests) {
    // One row of 100 is shorter than the viewport, so there is nothing to scroll and the drag must
    // spring back to 0.
    build({.content_rezina_hh = 150, .vertical = true}, 1);
    dragBy({200, 280}, -40);
    letGo();
    run(500);
    EXPECT_EQ(position(), 0);
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(ScrollArea, ReportsTapsInTheContentsSpace) {
    std::vector<Point> taps;
    build({.onContentTap = [&](TouchEvent&, Point point) { taps.push_back(point); }, .vertical = true});
    area->offsetContent(-50, -300);
    tap({150, 120});
    dragBy({150, 200}, -16);
    letGo();
    // Vertically 120 - 100 + 300 = 320. Horizontally 150 - 100 = 50, as the offset of -50 has no
    // effect with only vertical scrolling on. The drag of 16 is no tap.
    EXPECT_THAT(taps, testing::ElementsAre(Point(50, 320)));
}

TEST_F(ScrollArea, LayersAndTrackingFollowTheContent) {
    build({.vertical = true});
    const Ref<UISprite> near = box(1, 1), far = box(1, 1), button = box(1, 1);
    area->addParalaxAtPos(near, 0, 0, 1);
    area->addParalaxAtPos(far, 0, 0, 5);
    area->addButtonAtPos(button, 0, 0);
    area->addVisibilityTracking(rows, {0, 50}, [&](UISprite& row, bool) { return rows[9] == &row ? 1 : -1; });
    // Row 2's centre, at 250, comes to a quarter of the viewport's height, 50, so the content
    // stands at -200.
    area->setViewportOnChild(rows[2], 0.5, 0.25);

    EXPECT_EQ(button->localToGlobal().y, 100 - 200);
    EXPECT_NEAR(near->y(), -200 * 0.95, 1e-9);
    EXPECT_NEAR(far->y(), -200 * 0.83, 1e-9);
    std::string visible;
    // Rows 2 and 3 fill the view from 200 to 400. Row 9 lies outside it and shows because the
    // callback returns 1 for it.
    for (const Ref<UISprite>& row : rows) visible += row->visible() ? '1' : '0';
    EXPECT_EQ(visible, "0011000001");
}

TEST_F(ScrollArea, TheThumbAndTheContentMoveEachOther) {
    build({.vertical = true, .wheel_support = 1});
    area->addScrollBar(1, 0, 0, 10, "scroll_position", 1, 0.9);
    dragBy({300, 110}, 90);
    letGo();
    // The thumb travels from 10 to 190, so a drag of 90 is half its way and scrolls half of the
    // 800.
    EXPECT_EQ(position(), -400);
    area->setViewportRelative(0, 1);
    EXPECT_EQ(area->scroll_pimpa->position(), Point(200, 190));

    // Removing the area in mid-fling must also end its timer and its wheel subscription.
    area->applyInercia(0, 15, UIAreaScrollable::Motion::kFling);
    UISprite::unchild(area);
    run(50);
    EXPECT_EQ(timerCount(), 0u);
    EXPECT_TRUE(machine.input().wheel.empty());
}

}  // namespace
}  // namespace apsis
