/*
 * Opens and closes a modal dialog twice, once by a tap outside it and once by its cancel button,
 * and compares counts of live nodes, timers, modal locks and open containers before and after.
 * Equal counts show that the dialog released what it took. The comparison works only on a stilled
 * room, so the other screens are removed first.
 */
#include "scenarios/widgets/widget_scenario.h"
#include "ui/hinting.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

using Dialog = WidgetScenario;

Ref<UISprite> askToSell() {
    const Ref<UISprite> text = UIHtmlLabel::create(
        "Продать капсулу «Стриж» за <inline method='ARTK_PRICE' artk='200|sell'><space3>? Механик и всё "
        "снаряжение останутся у тебя, но вернуть саму капсулу будет нельзя.",
        440);
    const Ref<UISprite> dialog =
        UIDialog::constructOkDialog({text}, "def", {.action_ok = [] {}, .label_ok = "Продать"});
    UIDialog::addDialogBgTitle(dialog, "Продажа капсулы");
    UIDialog::addDialogBgCloseButton(dialog);
    UIDialog::showModally(dialog, Constants::UISTATE_USERTASKS);
    UIHinting::addDialogDim(dialog, true, true);
    return dialog;
}

TEST_F(Dialog, PopsFromItsButtonAndLeavesNothingBehind) {
    // With the room's own life stopped, every node and timer that comes or goes is the dialog's.
    for (const Ref<Node>& layer : std::vector(bench->parent()->parent()->children())) {
        for (const Ref<Node>& screen : std::vector(layer->children())) {
            if (screen != bench) UISprite::unchild(screen);
        }
    }
    int opened = 0;
    // A weak reference lets the test follow the dialog without keeping it alive, so the final
    // check on expired can succeed.
    Weak<UISprite> dialog;
    const auto open = [&] {
        ++opened;
        dialog = askToSell();
    };
    const auto opener = put(bench, UIButton::create("Ангар", "def", {.onOk = open}), 40, 660);
    // Moves the pointer away so that no hover state is counted, then waits 5 seconds for closing
    // animations and their timers to end before counting.
    const auto census = [&] {
        game.moveTo({1300, 400});
        game.wait(5000);
        return std::tuple(Node::liveCount(), zunFunctor::timeouts_queue().size(),
                          UIDialogUtil::modalLockTags(),
                          UIDialogUtil::getContainers(UIDialogUtil::DIALOGTAGS_SECONDARY).size());
    };
    const auto before = census();

    game.tap(byNode(opener));
    // Read right after the tap, while the dialog is still near its button. By the time the picture
    // is taken its centre has moved to the right.
    const Point start = dialog.lock()->boundsIn(nullptr).center();
    game.picture("dialog");
    EXPECT_LT(start.x, dialog.lock()->boundsIn(nullptr).center().x);
    EXPECT_FALSE(opener->isInteractive());
    // A raw tap at the button's place lands outside the dialog. It closes the dialog and does not
    // reach the button, so the opened count stays at 1.
    game.tapAt(opener->boundsIn(nullptr).center());
    EXPECT_EQ(census(), before);
    EXPECT_EQ(opened, 1);

    game.tap(byNode(opener));
    game.tap(byText("Отмена"));
    EXPECT_EQ(census(), before);
    EXPECT_TRUE(dialog.expired());
}

}  // namespace
}  // namespace apsis
