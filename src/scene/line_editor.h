// The text, caret and selection of a one-line input. Positions count UTF-16 units.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/input.h"

namespace apsis {

class LineEditor {
public:
    // More than any form of the game takes; it keeps a pasted book from stalling the frame.
    static constexpr int kMaxLength = 2000;

    std::string text() const;
    // The text as the last edit made it before its line breaks and tabs became blanks.
    std::string typedText() const;
    int length() const { return static_cast<int>(units_.size()); }
    // Leaves the caret at the end.
    void setText(std::string_view text);

    int caret() const { return caret_; }
    int selectionBegin() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    std::string selectedText() const;
    void select(int anchor, int caret);
    void moveCaret(int position, bool extend_selection);

    // Replaces the selection. Line breaks and tabs become blanks, though not in `typedText`.
    void insert(std::string_view text);
    // Moves or erases as the arrows, Home, End, Backspace and Delete do; with Control, by words.
    void press(const KeyInput& key);

private:
    int neighbour(int direction, bool by_word) const;
    int withinText(int position) const;

    std::u16string units_;
    std::u16string typed_units_;
    int anchor_ = 0;
    int caret_ = 0;
};

}  // namespace apsis
