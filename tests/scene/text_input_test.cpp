/*
 * Sends clicks, typed text and key taps through a headless platform and checks how text fields,
 * the debug console and a context menu respond. The fixture's helpers poll the platform after each
 * input, so a test can read the outcome right away. Points are passed on unconverted and rely on
 * the default window showing the stage where the tests aim.
 */
#include "scene/text_input.h"

#include <gmock/gmock.h>

#include "platform/headless/headless_platform.h"
#include "scene/context_menu.h"
#include "scene/debug_console.h"
#include "scene/image.h"
#include "scene/scene.h"

namespace apsis {
namespace {

class TypingTest : public testing::Test {
protected:
    void click(Point at, MouseButton button = MouseButton::kLeft) {
        input_.click(at.x, at.y, button);
        platform_.poll();
    }
    void type(std::string_view text) {
        input_.type(text);
        platform_.poll();
    }
    void press(Key key, Modifiers modifiers = {}) {
        input_.tapKey(key, modifiers);
        platform_.poll();
    }
    Ref<TextInput> addInput(double y) {
        auto field = make<TextInput>(200, 30, TextFormat{.font = OutlineFont::kMonospaceName, .size = 20});
        field->setY(y);
        scene_.stage().addChild(field);
        return field;
    }

    HeadlessPlatform platform_;
    HeadlessInput& input_ = platform_.input();
    Scene scene_;
};

TEST_F(TypingTest, TextGoesOnlyToTheShownInputThatWasClickedLast) {
    const auto first = addInput(0);
    const auto second = addInput(100);
    type("мимо");
    click({10, 10});
    type("раз");
    click({10, 110});
    type("два");
    // Hiding the field takes the focus away, so what is typed next is lost.
    second->setVisible(false);
    type("мимо");
    EXPECT_FALSE(TextInput::focused());
    second->setVisible(true);
    click({500, 500});
    type("мимо");
    EXPECT_EQ(first->text(), "раз");
    EXPECT_EQ(second->text(), "два");
}

TEST_F(TypingTest, DragsSelectAndTheClipboardCutsAndPastes) {
    // The advance of one monospace letter at size 20; the drag from 4 to 4 + 36 = 40 covers the
    // first three letters.
    constexpr double kLetter = 12;
    const auto field = addInput(0);
    field->setText("капсула");
    int changes = 0;
    field->changed.connect([&] { ++changes; });
    input_.moveTo(4, 10);
    input_.press();
    input_.moveTo(4 + 3 * kLetter, 10);
    input_.release();
    press(Key::kX, {.control = true});
    press(Key::kEnd);
    press(Key::kV, {.control = true});
    EXPECT_EQ(field->text(), "сулакап");
    // The listener was connected after setText(), so only the cut and the paste count.
    EXPECT_EQ(changes, 2);
}

TEST_F(TypingTest, ALongTextScrollsToKeepTheCaretInView) {
    const auto field = addInput(0);
    field->setText(std::string(100, 'a'));
    // The text is 100 * 12 = 1200 wide in a field of 200. Unscrolled, this point would fall near
    // the sixteenth letter, (196 - 4) / 12; the new letter comes last because the end is already
    // in view.
    click({196, 10});
    type("б");
    EXPECT_EQ(field->text(), std::string(100, 'a') + "б");
}

TEST_F(TypingTest, AnInputMayBeDestroyedByItsOwnEnter) {
    const size_t listeners = input_.key_down.size();
    Node* field = addInput(0).get();
    static_cast<TextInput*>(field)->entered.connect([field] {
        field->removeFromParent();
        field->dispose();
    });
    click({10, 10});
    press(Key::kEnter);
    type("мимо");
    // The field must take its key listener with it, or the count would stay higher.
    EXPECT_EQ(input_.key_down.size(), listeners);
    EXPECT_EQ(platform_.window().cursor(), Cursor::kArrow);
}

TEST_F(TypingTest, TheConsoleOpensByItsPasswordAndRunsCommands) {
    // The log is static, so lines from earlier in the process would otherwise show up in allLog().
    DebugConsole::clear();
    DebugConsole::log("before the start", LogLevel::kWarning);
    DebugConsole::start(scene_.overlay(), {.password = "ABC"});
    DebugConsole::addSlashCommand("say", [](const std::string& rest) { DebugConsole::log(rest); });
    // The blank breaks the password. In the next text the leading x does no harm, and what follows
    // ABC goes to the opened console.
    type("AB C");
    EXPECT_FALSE(DebugConsole::isVisible());
    type("xABC/say привет");
    press(Key::kEnter);
    scene_.render();
    EXPECT_EQ(DebugConsole::allLog(), "before the start\nпривет");
    click({Scene::kWidth - 10, 208});
    EXPECT_FALSE(DebugConsole::isVisible());

    // The log is bounded and drops its oldest lines, so this many push out the earlier ones.
    for (int i = 0; i < 5000; ++i) DebugConsole::log("newer");
    EXPECT_THAT(DebugConsole::allLog(), testing::StartsWith("newer"));
}

TEST_F(TypingTest, AContextMenuActsOnceAndGoesAway) {
    const auto button = make<Quad>(50, 50);
    scene_.stage().addChild(button);
    std::string pasted;
    attachContextMenu(*button, {copyItem("Копировать", [] { return "поле"; }),
                                pasteItem("Вставить", [&](const std::string& text) { pasted += text; })});
    const auto choose = [&](Point row) {
        click({10, 10}, MouseButton::kRight);
        EXPECT_EQ(scene_.overlay().numChildren(), 1);
        click(row);
        EXPECT_EQ(scene_.overlay().numChildren(), 0);
    };
    // The first row copies, the second pastes, and a click elsewhere closes the menu without
    // acting. Since pasted is appended to, an action run twice would show.
    choose({30, 25});
    choose({30, 55});
    choose({600, 600});
    EXPECT_EQ(pasted, "поле");
    click({100, 100}, MouseButton::kRight);
    EXPECT_EQ(scene_.overlay().numChildren(), 0);
}

}  // namespace
}  // namespace apsis
