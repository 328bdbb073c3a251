/*
 * Presses keys in a line editor or inserts text, then checks the resulting line. In the table
 * test, the x inserted last shows where the caret stood and what was selected.
 */
#include "scene/line_editor.h"

#include <gtest/gtest.h>

namespace apsis {
namespace {

TEST(LineEditor, EditsByCharactersWordsAndSelections) {
    constexpr Modifiers kControl{.control = true};
    constexpr Modifiers kShift{.shift = true};
    const struct {
        std::vector<KeyInput> keys;
        const char* after_typing_x;
    } cases[] = {
        {{{Key::kBackspace}}, "раз два x"},
        {{{Key::kLeft}, {Key::kDelete}, {Key::kDelete}}, "раз два x"},
        {{{Key::kHome}, {Key::kBackspace}, {Key::kRight}}, "рxаз два 🚀"},
        {{{Key::kBackspace, kControl}, {Key::kBackspace, kControl}}, "раз x"},
        {{{Key::kHome}, {Key::kRight, kControl}, {Key::kEnd, kShift}}, "раз x"},
        {{{Key::kLeft, kShift}, {Key::kLeft, kShift}, {Key::kLeft}}, "раз дваx 🚀"},
    };
    for (const auto& each : cases) {
        LineEditor editor;
        // The caret is left at the end, so a lone Backspace removes the rocket, in one step though
        // it takes four bytes.
        editor.setText("раз два 🚀");
        for (const KeyInput& key : each.keys) editor.press(key);
        editor.insert("x");
        EXPECT_EQ(editor.text(), each.after_typing_x);
    }
}

TEST(LineEditor, StaysOneLineOfBoundedLength) {
    LineEditor editor;
    editor.insert("a\nb");
    EXPECT_EQ(editor.text(), "a b");
    // Three characters are already there, so three of these do not fit; the rest still go in.
    editor.insert(std::string(LineEditor::kMaxLength, 'c'));
    EXPECT_EQ(editor.length(), LineEditor::kMaxLength);
}

TEST(LineEditor, KeepsTheLastEditAsItWasTyped) {
    LineEditor editor;
    editor.insert("Bob");
    // Each control character becomes one blank in the line, while typedText() keeps the originals
    // until a key edits it.
    editor.insert("by\r\n\t");
    EXPECT_EQ(editor.text(), "Bobby   ");
    EXPECT_EQ(editor.typedText(), "Bobby\r\n\t");
    editor.press({.key = Key::kBackspace});
    EXPECT_EQ(editor.typedText(), "Bobby  ");
}

}  // namespace
}  // namespace apsis
