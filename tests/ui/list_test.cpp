/*
 * Pages through a list of ten boxes, by its buttons and by direct offset changes, and checks the
 * offset, the visible items and where they come to rest. The fixture keeps the items of the latest
 * list, so a test can look at them after the list has moved them.
 */
#include "ui/list.h"

#include "ui/toolkit_fixture.h"

namespace apsis {
namespace {

// Ten items, four to a page.
class PagedList : public ToolkitFixture {
protected:
    // Four boxes of 50 fit into the width of 220 and a fifth does not, so a page holds four.
    Ref<UIList> build(const ListOptions& options = {}) {
        items.clear();
        for (int index = 0; index < 10; ++index) items.push_back(box(50, 50));
        const Ref<UIList> list = UIList::create(items, 220, 50, options);
        layer->addChild(list);
        return list;
    }

    std::vector<Ref<UISprite>> items;
};

TEST_F(PagedList, PageButtonsObeyTheirSideLock) {
    // By default the last page starts at 8 and holds two items. With scroll_auto_adjust = 2 the
    // offset stops at 10 - 4 = 6, where the page is still full, and with 0 it first reaches 8 and
    // is then drawn back to 6. A press that changes nothing still reports its offset.
    const std::pair<PageButtonOptions, std::vector<int>> cases[] = {
        {{}, {4, 8, 8}},
        {{.direction = -1}, {0}},
        {{.scroll_auto_adjust = 0}, {4, 8, 6}},
        {{.scroll_auto_adjust = 2}, {4, 6, 6}},
        {{.direction_raw = 1, .scroll_auto_adjust = 2}, {1, 2, 3, 4, 5, 6, 6}},
    };
    for (const auto& [options, expected] : cases) {
        const Ref<UIList> list = build();
        const Ref<UIButton> button = list->addPageButton(options);
        std::vector<int> offsets;
        list->onAfterChangeOffset = [&](int offset, UIList&) { offsets.push_back(offset); };
        while (offsets.size() < expected.size()) ASSERT_TRUE(button->invokeAction());
        EXPECT_EQ(offsets, expected);
    }
}

TEST_F(PagedList, ShowsAndLoadsOnlyThePage) {
    const Ref<UIList> list = build({.fit_center = true});
    items[8]->loadImageOnDLA("res://money_game");
    list->changeOffset(4);
    EXPECT_FALSE(items[8]->inner_image2);

    // The first argument is a step and the second an absolute offset, with -1 for none. The image
    // of item 8 is loaded only now that its page is shown.
    list->changeOffset(0, 8);
    EXPECT_TRUE(items[8]->inner_image2);
    EXPECT_FALSE(items[7]->visible());
    EXPECT_NEAR(items[8]->x(), 220 - items[9]->bounds().right(), 5);

    list->onBeforeChangeOffset = [](int, UIList&) { return false; };
    list->changeOffset(-4);
    EXPECT_EQ(list->items_offset, 8);
    EXPECT_EQ(UIList::create({}, 100, 100)->items_offset, -1);
}

TEST_F(PagedList, ItemsLandInPlaceHoweverFastItIsPaged) {
    for (const int type : {UIList::kSlide, UIList::kDip, UIList::kContract}) {
        const Ref<UIList> list = build({.animation_dist = 40, .animation_type = type});
        list->changeOffset(1, -1, {.animate_in = 1});
        run(30);
        EXPECT_NE(items[1]->x(), 0) << type;
        // The second step begins while the items of the first are still moving, and must not leave
        // them displaced or half transparent.
        list->changeOffset(1, -1, {.animate_in = 1});
        run(300);
        EXPECT_EQ(items[2]->position(), Point()) << type;
        EXPECT_EQ(items[5]->alpha(), 1) << type;
    }
}

}  // namespace
}  // namespace apsis
