/*
 * Builds dialogs, shows them modally, closes them by different routes and checks what remains.
 * Constructing a dialog only assembles its parts; showModally puts it on a layer, and a dim may be
 * added after that. UIDialog::parts finds the buttons to tap, and closing has to release nodes,
 * timers, modal locks and escape entries alike.
 */
#include "ui/escape_stack.h"
#include "ui/toolkit_fixture.h"

namespace apsis {
namespace {

using testing::IsEmpty;
using DialogTest = ToolkitFixture;

TEST_F(DialogTest, OkStandsRightOfCancelAndNeverCloses) {
    int oks = 0;
    bool keep_open = true;
    ContentList content = {box(600, 100)};
    const Ref<UISprite> dialog = UIDialog::constructOkDialog(
        content, "def",
        {.action_cancel = [&] { return keep_open; }, .action_ok = [&] { ++oks; }, .label_ok = "Да"});
    UIDialog::showModally(dialog, kLayer);
    // The dialog adds its row of bottom controls to the caller's own list, so the list grows from
    // one entry to two.
    EXPECT_EQ(content.size(), 2u);
    EXPECT_EQ(dialog->findAttachment<BackgroundMeta>()->bg_style, "dialog_bg_cs55_t55#740.400");

    const DialogParts parts = UIDialog::parts(dialog);
    const Rect area = dialog->findAttachment<BackgroundMeta>()->insets;
    EXPECT_EQ(parts.ok_button->x(), parts.cancel_button->width() + 5);
    EXPECT_EQ(parts.bottom_controls->bounds().center().x, area.center().x);
    EXPECT_EQ(parts.bottom_controls->bounds().bottom(), area.bottom());
    EXPECT_EQ(captionOf(parts.cancel_button), _("CANCEL"));
    EXPECT_TRUE(parts.ok_button->defaultButton);

    // OK runs its action and leaves the dialog open. Cancel closes it unless its action returns
    // true, as it does while keep_open is set.
    tap(parts.ok_button);
    tap(parts.cancel_button);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(dialog->isDisposed());
    keep_open = false;
    tap(parts.cancel_button);
    EXPECT_TRUE(dialog->isDisposed());
}

TEST_F(DialogTest, PopsOverADimAndLeavesNothingBehindHoweverItCloses) {
    int clicks = 0;
    const Ref<UIButton> opener = shownButton({20, 20}, clicks);
    const std::function<void(const Ref<UISprite>&)> closings[] = {
        [&](const Ref<UISprite>&) { tap(opener); },  // It lies under the dim.
        [&](const Ref<UISprite>& dialog) { tap(UIDialog::parts(dialog).cancel_button); },
        [&](const Ref<UISprite>& dialog) { tap(UIDialog::parts(dialog).ok_button); },
        [](const Ref<UISprite>&) { EscapeStack::pressNewest(); },
        [](const Ref<UISprite>& dialog) {
            // Repeated calls must be harmless, since a dialog may be asked to close while it is
            // already closing.
            for (int i = 0; i < 3; ++i) UIDialog::closeDialog(dialog);
        },
    };
    // Counted with the opener on the stage but no dialog yet, so each round must come back to this
    // number.
    const int nodes = Node::liveCount();
    for (const auto& close : closings) {
        clicks = 0;
        // This tap leaves the zone from which the dialog pops: it starts at a scale of 0.8 and
        // nearer to the opener in the corner.
        tap(opener);
        const Ref<UISprite> dialog = UIDialog::constructOkDialog(
            {box(300, 80)}, "def", {.action_ok = [] { UIDialog::cancelModals(); }, .label_ok = "Да"});
        UIDialog::addDialogBgCloseButton(dialog);
        UIDialog::showModally(dialog, kLayer);
        UIHinting::addDialogDim(dialog, true, true);
        EXPECT_DOUBLE_EQ(dialog->scaleX(), 0.8);
        EXPECT_LT(dialog->bounds().center().x, 600);
        run(300);
        // A tap on the dialog's own face must not reach the dim behind it, which would close it.
        tap(dialog->bounds().topLeft() + Point(30, 100));
        EXPECT_FALSE(UIDialog::parts(dialog).closing);

        close(dialog);
        // The pointer moves away so that no hover effect is still running when the timers are
        // counted.
        hover({1000, 20});
        run(600);
        // The one click is the opening tap. In the first round the second tap on the opener meets
        // the dim and closes the dialog instead.
        EXPECT_EQ(clicks, 1);
        // Only the local reference may be left.
        EXPECT_EQ(dialog->refCount(), 1);
        EXPECT_EQ(Node::liveCount(), nodes);
        EXPECT_EQ(timerCount(), 0u);
        EXPECT_THAT(UIDialogUtil::modalLockTags(), IsEmpty());
        EXPECT_FALSE(UIDialogUtil::getContainer("modals"));
        EXPECT_FALSE(EscapeStack::pressNewest());
    }
    EXPECT_THAT(core.warnings, IsEmpty());
}

TEST_F(DialogTest, ADimIgnoresTapsWhileItsDialogIsCovered) {
    const Ref<UISprite> dialog = UIDialog::constructDialog({box(100, 50)}, "def");
    UIDialog::showModally(dialog, kLayer);
    UIHinting::addDialogDim(dialog, true, true);
    UIDialog::showAlert("Сверху");
    // The corner lies on the dim, where a tap would close the dialog if the alert were not above
    // it.
    tap(Point(5, 5));
    EXPECT_FALSE(dialog->isDisposed());
}

TEST_F(DialogTest, AlertsTakeTurns) {
    const Ref<UISprite> first = UIDialog::showAlert("<x title='Заметка'>Первое");
    // A title in the options wins over the one written in the text.
    const Ref<UISprite> second = UIDialog::showAlert("<x title='Заметка'>Второе", {.title = "Важно"});
    EXPECT_EQ(captionOf(UIDialog::getDialogBg(first)), "Заметка");
    EXPECT_EQ(captionOf(UIDialog::getDialogBg(second)), "Важно");
    EXPECT_FALSE(first->visible());

    tap(UIDialog::parts(second).cancel_button);
    EXPECT_TRUE(first->visible());
    // A lock taken on the test's layer after the alert opened must not stop the alert's own
    // button.
    UIDialogUtil::modalityLock(layer);
    tap(UIDialog::parts(first).cancel_button);
    EXPECT_TRUE(first->isDisposed());
}

TEST_F(DialogTest, BelowFullGraphicsNothingPopsAndClosingTriesDeferredTasks) {
    zunHostSpecials::enableGraphS(zunHostSpecials::HSOPT_STATE_70);
    // The pop would use up this zone. Finding it again after the alert is shown proves that no pop
    // was started.
    UIButton::setLastActiveTapZone(Rect(0, 0, 5, 5));
    const Ref<UISprite> alert = UIDialog::showAlert("Текст");
    EXPECT_EQ(alert->scaleX(), 1);
    EXPECT_TRUE(UIButton::getLastActiveTapZone());

    bool screen_was_free = false;
    zunLaterEvent::queueCall([&](zunLaterEvent&) {
        screen_was_free = UIDialogUtil::modalLockTags().empty();
        // Reporting that it has not started keeps the task queued, so it can be tried again when
        // the alert closes.
        return zunLaterEvent::STATE_NOTSTARTED;
    });
    // The modal lock must be released before the queued tasks are tried, and both happen within
    // this call, as no frame runs before the check.
    UIDialog::closeDialog(alert);
    EXPECT_TRUE(screen_was_free);
}

TEST_F(DialogTest, TraitsPlaceTheCloseButtonAndTheTitle) {
    const Ref<UISprite> dialog = UIDialog::constructDialog({}, "twide_bg2_cs20");
    const Ref<UIButton> close = UIDialog::addDialogBgCloseButton(dialog, {}, 4, 0);
    EXPECT_LE(distance(close->bounds().center(), Point(dialog->ww() - 46, 50)), 1);
    // A close button on the background takes the cancel role in a dialog that has no bottom
    // controls.
    EXPECT_EQ(UIDialog::parts(dialog).cancel_button, close);
    EXPECT_LE(
        distance(UIDialog::addDialogBgTitle(dialog, "Почта")->bounds().center(), Point(dialog->ww() / 2, 10)),
        1);
}

// Centred on the row's height, except the first control, which has no row to centre on yet.
TEST_F(DialogTest, BottomControlsAreCentredOnTheRowThatTheyJoin) {
    const Ref<UISprite> dialog = UIDialog::constructDialog({}, "def");
    const Ref<UISprite> first = box(40, 40);
    const Ref<UISprite> second = box(40, 100);
    UIDialog::addDialogBottomControl(dialog, first, 5, {.fit_center = true});
    UIDialog::addDialogBottomControl(dialog, second, 5, {.fit_center = true});
    EXPECT_EQ(first->position(), Point(0, 0));
    // The row is still 40 high when the second control joins, so its y is 20 - 50 = -30. The first
    // control is not moved to match.
    EXPECT_EQ(second->position(), Point(45, 40 / 2 - 100 / 2));
}

TEST_F(DialogTest, MissingArtLeavesAWorkingDialog) {
    const Ref<UISprite> alert = UIDialog::showAlert("Текст", {.bg_style = "absent"});
    EXPECT_EQ(captionOf(UIDialog::addDialogBgTitle(alert, "Сбой", "absent")), "Сбой");
    const Ref<UIButton> ok = UIDialog::parts(alert).cancel_button;
    // Even without a background picture to give the insets, the button must stay below the text.
    EXPECT_GE(ok->boundsIn(alert.get()).top(), UIDialog::getDialogFg(alert)->childAt(0)->bounds().bottom());
    tap(ok);
    EXPECT_TRUE(alert->isDisposed());
}

}  // namespace
}  // namespace apsis
