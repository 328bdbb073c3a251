/*
 * Shows hints, arrows, info panels and flyoffs on the test stage and checks where they land, how
 * long they stay and what they report. The fixture derives from UIHinting, so tests call the
 * toolkit's functions as their own members. A test shows something, often at the shared target,
 * lets time pass with run, then reads positions, counts containers by tag or looks at the warnings
 * and statistics gathered in core.
 */
#include "base/number.h"
#include "ui/toolkit_fixture.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HintingTest : public ToolkitFixture, protected UIHinting {
protected:
    static std::size_t count(std::string_view tag) { return UIDialogUtil::getContainers(tag).size(); }

    // Where the background of a hint comes to rest.
    Rect settled(const Ref<UISprite>& hint) {
        run(200);
        return UIDialog::getDialogBg(hint)->childAt(0)->boundsIn(nullptr);
    }

    Ref<UISprite> target = shownBox({600, 300, 100, 50});
};

TEST_F(HintingTest, HintsFallBackOrArePushedOntoTheScreen) {
    // The target spans y 300 to 350, so a hint with room below starts at 350 + 10 = 360. With the
    // target at 700 it falls back to the other side and ends at 700 - 10 = 690. HINT_DIR_ATBOTTOM
    // keeps it below, at 750 + 10 = 760, and inscreen_force then pushes its bottom edge up to 768.
    EXPECT_EQ(settled(showHint("h", target, {"Текст"})).top(), 360);
    target->setY(700);
    EXPECT_EQ(settled(showHint("h", target, {"Текст"})).bottom(), 690);
    EXPECT_EQ(settled(showHint("h", target, {"Текст"}, {.hint_align = HINT_DIR_ATBOTTOM})).top(), 760);
    EXPECT_EQ(
        settled(showHint("h", target, {"Текст"}, {.hint_align = HINT_DIR_ATBOTTOM, .inscreen_force = true}))
            .bottom(),
        768);

    // The four hints share the tag "h" and are open together, so closing one leaves three. Closing
    // by a box that stands in no dialog takes away the rest.
    UIDialog::closeDialog(UIDialogUtil::getContainer("h"), true);
    EXPECT_EQ(count(HINT_TAG), 3u);
    UIDialog::closeDialog(box(1, 1));
    EXPECT_EQ(count(HINT_TAG), 0u);
}

TEST_F(HintingTest, TapsToggleHintsWhoseButtonWorksUnderAnyLock) {
    int second_taps = 0;
    const Ref<UISprite> neighbour = shownBox({100, 100, 50, 50});
    addOnTapHint(target, "Первая", {}, [&] { ++second_taps; });
    addOnTapHint(neighbour, "Вторая");
    // The last tap finds target's hint open and still ends with one hint, so opening neighbour's
    // hint closes the other.
    const std::pair<Ref<UISprite>, std::size_t> taps[] = {
        {target, 1}, {target, 0}, {target, 1}, {neighbour, 1}};
    for (const auto& [tapped, open] : taps) {
        tap(tapped);
        run(200);
        EXPECT_EQ(count(HINT_TAG), open);
    }
    EXPECT_EQ(second_taps, 1);

    // The lock is held for target, and the hint's cancel button, which is not part of target, has
    // to work all the same.
    UIDialogUtil::modalityLock(target);
    tap(UIDialog::parts(UIDialogUtil::getContainer(HINT_TAG)).cancel_button);
    run(200);
    EXPECT_EQ(count(HINT_TAG), 0u);
    EXPECT_TRUE(toggleHint("t", target, {"Текст"}));
    EXPECT_FALSE(toggleHint("t", target, {"Текст"}));
}

TEST_F(HintingTest, ArrowsTouchTheirPointAndCloseByThemselves) {
    // The offset (0, 30) puts the arrow under its point with the tip touching it, here at half the
    // target's height: 50 / 2 = 25. The offset (-40, 0) puts it to the left, which takes a quarter
    // turn, and frac_pos {0, 0} moves the point to the top left corner.
    const Ref<UISprite> below = addSpriteArrow(target, 0, 30, {.autoclose = 1});
    const Ref<UISprite> left = addSpriteArrow(target, -40, 0, {.frac_pos = {0, 0}});
    EXPECT_NEAR(below->bounds().top(), 25, 1);
    EXPECT_DOUBLE_EQ(left->rotation(), kPi / 2);
    EXPECT_NEAR(left->y(), 0, 1);
    run(2100);
    EXPECT_TRUE(below->isDisposed());
    cancelSpriteArrows();
    run(50);
    EXPECT_EQ(timerCount(), 0u);

    EXPECT_FALSE(addSpriteArrow(box(5, 5), 0, 30));
    EXPECT_THAT(core.warnings, ElementsAre("addSpriteArrow: skipped, not attached"));
}

// An arrow below the bottom edge of a target that is not frozen makes it taller, and the next arrow takes
// its point of the size as it then stands.
TEST_F(HintingTest, EachArrowTakesItsPointOfTheTargetsSizeAtTheCall) {
    const Ref<UISprite> unframed = box(100, 50);
    target->addChild(unframed);
    std::vector<double> tips;
    for (int arrow = 0; arrow < 2; ++arrow) {
        // The size has to be read before the call, because the arrow added by it makes the box
        // taller.
        const Point size(unframed->ww(), unframed->hh());
        const Ref<UISprite> added = addSpriteArrow(unframed, 0, 30, {.frac_pos = {0.5, 1}});
        EXPECT_NEAR(added->x(), size.x * 0.5, 1);
        EXPECT_NEAR(added->bounds().top(), size.y, 1);
        tips.push_back(added->bounds().top());
    }
    EXPECT_GT(tips[1], tips[0]);
}

TEST_F(HintingTest, APanelsTitleIsCentredOnItsTopEdge) {
    for (const char* text : {"Раз", "Раз<br>два<br>три<br>четыре"}) {
        const Ref<UISprite> panel = addInfoPanel(text, "popup_bg_cs30_t30#550.100", {.title = "Совет"});
        const Point middle = panel->childAt(2)->bounds().center();
        EXPECT_NEAR(middle.x, panel->ww() / 2, 1);
        EXPECT_NEAR(middle.y, 0, 1);
    }
}

TEST_F(HintingTest, PanelsReplaceShiftAndExpire) {
    const Ref<UISprite> replaced = addInfoPanel("Раз", "popup_bg_cs30_t30#550.100");
    const Ref<UISprite> kept = addInfoPanel("Два", "", {.time = 0});
    const double y = kept->y();
    // prev_shift moves the earlier panel by -40 instead of closing it, as the second panel did to
    // the first. Its hit is the first one recorded, so panels without stat_hit_base record none.
    const Ref<UISprite> timed =
        addInfoPanel("Три", "", {.prev_shift = Point(0, -40), .stat_hit_base = "aim"});
    EXPECT_TRUE(replaced->isDisposed());
    EXPECT_EQ(kept->y(), y - 40);
    EXPECT_EQ(core.stat_hits.at(0).abtest, "tutor/aim");

    run(4900);
    EXPECT_EQ(timed->alpha(), 1);
    run(700);
    EXPECT_THAT(UIDialogUtil::getContainers(SPRITEINFPNL_TAG), ElementsAre(kept));
}

TEST_F(HintingTest, OneChainedPanelWaitsBehindNext) {
    const std::string style = "popup_bg_cs30_t30#550.200";
    const Ref<UISprite> first = addInfoPanel("Раз", style, {.prev_chain = true});
    // A null result means the panel was not shown at once. Only "2" is recorded after the tap, so
    // a hit belongs to the showing of a panel and not to the request.
    EXPECT_FALSE(addInfoPanel("Два", style, {.prev_chain = true, .stat_hit_base = "2"}));
    EXPECT_FALSE(addInfoPanel("Три", style, {.prev_chain = true, .stat_hit_base = "3"}));
    tap(first->children().back());
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(count(SPRITEINFPNL_TAG), 1u);
    ASSERT_EQ(core.stat_hits.size(), 1u);
    EXPECT_EQ(core.stat_hits[0].abtest, "tutor/2");
}

TEST_F(HintingTest, AFlyoffGivesBackItsDelayAndItsSum) {
    zunStateMan::overlayLayer("hints");
    FlyoffOptions first{.kumul_key = "coins", .kumul_val = 5};
    FlyoffOptions second{.kumul_key = "coins", .kumul_val = 3};
    addSpriteFlyoff("money_game", "5", target, 0.5, 0.5, first);
    addSpriteFlyoff("money_game", "3", target, 0.5, 0.5, second);
    // The call writes the running sum for the key back into the options, 5 and then 5 + 3 = 8,
    // hence the named variables. A delayed flyoff likewise returns null and has its delay set to
    // 0, while its offsets stay.
    EXPECT_EQ(first.kumul_val, 5);
    EXPECT_EQ(second.kumul_val, 8);

    FlyoffOptions later{.delay = 0.5, .xoff = 4, .yoff = -2};
    EXPECT_FALSE(addSpriteFlyoff("", "позже", target, 1, 0.5, later));
    EXPECT_EQ(later.delay, 0);
    EXPECT_EQ(Point(later.xoff, later.yoff), Point(4, -2));
}

TEST_F(HintingTest, FlyoffsSumStackAndVanish) {
    const auto gain = [&](int value, bool drifting = false) {
        return addSpriteFlyoff("money_game", std::to_string(value), target, 0.5, 0.5,
                               {.gravt = drifting, .kumul_key = "coins", .kumul_val = value});
    };
    zunStateMan::overlayLayer("hints");
    const int nodes = Node::liveCount();
    // The drifting flyoff stays out of the sum: the next two make 5 + 3 = 8, not 108, and -10 then
    // gives -2.
    gain(100, true);
    const Ref<UISprite> first = gain(5);
    const double icon_y = first->childAt(0)->y();
    EXPECT_LE(distance(first->bounds().center(), target->bounds().center()), 2);

    const Ref<UISprite> second = gain(3);
    EXPECT_EQ(captionOf(second), "+8");
    EXPECT_EQ(first->childAt(0)->y(), icon_y - toInt(second->hh() * 0.8));
    EXPECT_EQ(captionOf(gain(-10)), "-2");

    // Read after the last gain, since a new flyoff pushes those before it upwards at once.
    const double y = second->y();
    EXPECT_FALSE(addSpriteFlyoff("", "позже", target, 1, 0.5, {.delay = 0.5}));
    run(1500);
    EXPECT_NEAR(second->y(), y - 15, 1);
    run(1200);
    EXPECT_EQ(Node::liveCount(), nodes);
    EXPECT_THAT(core.warnings, IsEmpty());
}

}  // namespace
}  // namespace apsis
