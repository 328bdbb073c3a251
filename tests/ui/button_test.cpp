/*
 * Taps, hovers and locks two buttons through simulated input, and counts which actions ran. The
 * fixture shows both buttons before a test starts, with a counter for each, so a test can tell who
 * answered a tap. The cases cover the click itself, extra actions, locks, the remembered tap zone,
 * checkbox states, layout and the escape stack.
 */
#include "anim/oscillators.h"
#include "ui/escape_stack.h"
#include "ui/toolkit_fixture.h"

namespace apsis {
namespace {

using testing::ElementsAre;

class ButtonTest : public ToolkitFixture {
protected:
    // The counters are declared before the buttons that count into them, so they are initialised
    // first and destroyed last.
    int clicks = 0;
    int other_clicks = 0;
    Ref<UIButton> button = shownButton({100, 100}, clicks);
    Ref<UIButton> other = shownButton({400, 100}, other_clicks);
};

TEST_F(ButtonTest, AClickBeginsAndEndsOnTheButton) {
    const Point centre = button->bounds().center();
    hover(centre);
    run(200);
    EXPECT_EQ(machine.window().cursor(), Cursor::kHand);
    EXPECT_TRUE(button->bg_hoveranim->isActive());

    // The press lands on the button but the release does not, so this is no click.
    machine.input().press();
    machine.input().moveTo(5, 5);
    machine.input().release();
    run(200);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(machine.window().cursor(), Cursor::kArrow);
    EXPECT_FALSE(button->bg_hoveranim->isActive());

    tap(centre);
    button->setEnabled(false);
    tap(centre);
    EXPECT_EQ(clicks, 1);
    // Unlike a tap, this runs the action although the button is still disabled.
    EXPECT_TRUE(button->invokeAction(true));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ExtraActionsSurviveTheButtonButNotAHandledClick) {
    std::string order;
    button->addOnClick([&] { order += 'b'; });
    button->addOnClick([&] { return (order += 'a').size() > 0; }, true);
    // Returning true marks the click as handled, which keeps both extra actions from running.
    button->setOnClick([] { return true; });
    tap(button);
    EXPECT_EQ(order, "");

    // The new action returns nothing, so the extras follow it, although it has just taken the
    // button off the stage. The one added with true goes first, and its own true does not stop the
    // other.
    button->setOnClick([](UIButton& self) { UISprite::unchild(&self); });
    // Giving up the test's reference leaves it to the click handling to keep the button alive
    // until the extras have run.
    const Point centre = std::exchange(button, nullptr)->bounds().center();
    tap(centre);
    EXPECT_EQ(order, "ab");
}

TEST_F(ButtonTest, LocksDecideWhoAnswers) {
    int taps = 0;
    const Ref<UISprite> target = shownBox({100, 300, 50, 50});
    UIButton::addOnTap(target, [&] { ++taps; });
    // Taps the three controls in turn from zeroed counters, so each result shows only the locks in
    // force at that moment.
    const auto answers = [&] {
        clicks = other_clicks = taps = 0;
        for (const Ref<UISprite>& control : std::vector<Ref<UISprite>>{button, other, target}) tap(control);
        return std::vector{clicks, other_clicks, taps};
    };

    // The lock silences other UIButtons, but not a plain sprite with a tap action.
    UIButton::lockToSingleButton(other);
    EXPECT_THAT(answers(), ElementsAre(0, 1, 1));
    UIDialogUtil::modalityLock(shownBox({0, 0, 1, 1}));
    button->modalityAware = false;
    EXPECT_THAT(answers(), ElementsAre(0, 1, 0));
    // Naming the target's id lets it answer through the modal lock.
    UIButton::addLockForButtonId(target->attachment<TapTarget>().g_un_id);
    EXPECT_THAT(answers(), ElementsAre(0, 1, 1));
    // Clearing the single-button lock also drops the id added above. Only the button that ignores
    // modality still answers.
    UIButton::lockToSingleButton(nullptr);
    EXPECT_THAT(answers(), ElementsAre(1, 0, 0));

    other->setEnabled(false);
    other->setOn2dClick([&] { other_clicks += 10; });
    EXPECT_THAT(answers(), ElementsAre(1, 10, 0));
}

TEST_F(ButtonTest, TapsGiveTheirPointAndLeaveAZone) {
    std::vector<Point> points;
    const auto note = [&](TouchEvent&, Point point) { points.push_back(point); };
    const Ref<UISprite> target = box(50, 50);
    UIButton::addOnTap(target, note, {.onPress = note});
    layer->addChild(UISprite::wrapAroundSprite(target, 100, 300));
    tap(Point(110, 320));
    // The press reports stage coordinates, and the tap that follows reports the target's own: 110
    // - 100 and 320 - 300.
    EXPECT_THAT(points, ElementsAre(Point(110, 320), Point(10, 20)));

    run(3000);
    // A zone too old for the given age is refused but kept; the next call, without a limit,
    // returns it and uses it up.
    EXPECT_FALSE(UIButton::getLastActiveTapZone(2));
    EXPECT_EQ(UIButton::getLastActiveTapZone(), Rect(100, 300, 50, 50));
    EXPECT_FALSE(UIButton::getLastActiveTapZone());
}

TEST_F(ButtonTest, CheckboxesPassOverStatesWithoutAPicture) {
    const auto cycle = [this](const Ref<UIButton>& checkbox) {
        std::string states;
        for (int i = 0; i < 4; ++i) {
            tap(checkbox);
            states += std::to_string(checkbox->getCheckboxState());
        }
        return states;
    };
    // State 0 is declared without a picture here, so the cycle skips it. On the other button it is
    // not declared at all, and the cycle returns to it.
    button->addCheckboxState(0, std::nullopt);
    button->addCheckboxState(1, "money_game");
    button->addCheckboxState(3, "money_real");
    EXPECT_EQ(cycle(button), "1313");
    EXPECT_EQ(button->numChildren(), 3);
    EXPECT_EQ(button->children().back(), button->fg_label);

    other->addCheckboxState(1, "money_game");
    other->addCheckboxState(2, std::nullopt);
    EXPECT_EQ(cycle(other), "1010");
    EXPECT_EQ(other->numChildren(), 2);
}

TEST_F(ButtonTest, MirroringTurningAndBadgesMoveNothing) {
    const Rect face = button->bg_image->bounds();
    const Rect label = button->fg_label->bounds();
    const Ref<UIButton> flipped = UIButton::create("Огонь", "def", {.bg_scaleX = -1, .text_180 = true});
    EXPECT_EQ(flipped->bg_image->bounds(), face);
    EXPECT_LT(distance(flipped->fg_label->bounds().center(), label.center()), 0.01);

    for (int i = 0; i < 2; ++i) button->addInfomark(box(20, 10), {1, 0.5, 5, 0, 0, 0.5});
    button->updateLayout();
    EXPECT_EQ(button->fg_label->position(), label.topLeft());
    // The badge adds its width of 20 and a gap of 5 once, although it was added twice.
    EXPECT_NEAR(button->fg_label->width(), label.width + 25, 1);
}

TEST_F(ButtonTest, EscapePressesTheNewestButtonThatIsLeft) {
    button->makeEscButton();
    other->makeEscButton();
    other->setEnabled(false);
    // A disabled newest button blocks the key; the press does not fall through to the older one
    // until the newest is removed.
    EXPECT_FALSE(EscapeStack::pressNewest());
    other->removeFromParent();
    EXPECT_TRUE(EscapeStack::pressNewest());
    EXPECT_FALSE(EscapeStack::pressNewest());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace apsis
