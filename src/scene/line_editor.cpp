/*
 * Edits one line of text through a caret and an anchor, which are equal when nothing is selected.
 * Each edit ends in insert(), which replaces the selection: setText() selects everything first,
 * and the erasing keys insert nothing. Positions reach the two fields through withinText(), so
 * callers may pass ones beyond either end.
 */
#include "scene/line_editor.h"

#include "base/text.h"

namespace apsis {
namespace {

bool isLowSurrogate(char16_t unit) {
    return (unit & 0xFC00) == 0xDC00;
}

}  // namespace

std::string LineEditor::text() const {
    return fromUtf16(units_);
}

std::string LineEditor::typedText() const {
    return fromUtf16(typed_units_);
}

std::string LineEditor::selectedText() const {
    return fromUtf16(units_.substr(selectionBegin(), selectionEnd() - selectionBegin()));
}

void LineEditor::setText(std::string_view text) {
    select(0, length());
    insert(text);
}

int LineEditor::withinText(int position) const {
    position = std::clamp(position, 0, length());
    // A position between the halves of a surrogate pair moves back before it. At the end of the
    // text this reads the string's terminating zero, which is no surrogate.
    return position > 0 && isLowSurrogate(units_[position]) ? position - 1 : position;
}

void LineEditor::select(int anchor, int caret) {
    anchor_ = withinText(anchor);
    caret_ = withinText(caret);
}

void LineEditor::moveCaret(int position, bool extend_selection) {
    select(extend_selection ? anchor_ : position, position);
}

void LineEditor::insert(std::string_view text) {
    std::u16string typed = toUtf16(text);
    const int begin = selectionBegin();
    units_.erase(begin, selectionEnd() - begin);
    // Cannot be negative and wrap, since the text never grows past kMaxLength.
    const size_t room = kMaxLength - length();
    // With room for 5 units and a pair at 4 and 5, only 4 are kept, so that no half is left over.
    if (typed.size() > room) typed.resize(room > 0 && isLowSurrogate(typed[room]) ? room - 1 : room);
    typed_units_ = units_;
    typed_units_.insert(begin, typed);
    std::replace_if(typed.begin(), typed.end(), [](char16_t unit) { return unit < u' '; }, u' ');
    units_.insert(begin, typed);
    anchor_ = caret_ = begin + static_cast<int>(typed.size());
}

int LineEditor::neighbour(int direction, bool by_word) const {
    int position = caret_;
    const auto skipWhile = [&](bool blank) {
        // `next` is the unit about to be crossed: the one before the position going left, the one
        // at it going right.
        for (int next = position - (direction < 0); next >= 0 && next < length(); next += direction) {
            if (isSpace(units_[next]) != blank) break;
            position += direction;
        }
    };
    if (by_word) {
        // Going left crosses blanks and then a word, going right the reverse, so in "ab cd" both 5
        // leftwards and 0 rightwards lead to 3.
        skipWhile(direction < 0);
        skipWhile(direction > 0);
        return position;
    }
    position += direction;
    // May leave -1 or one past the end, which select() clamps.
    if (position > 0 && position < length() && isLowSurrogate(units_[position])) position += direction;
    return position;
}

void LineEditor::press(const KeyInput& input) {
    const Modifiers& held = input.modifiers;
    const int direction = input.key == Key::kLeft || input.key == Key::kBackspace ? -1 : 1;
    switch (input.key) {
        case Key::kHome: return moveCaret(0, held.shift);
        case Key::kEnd: return moveCaret(length(), held.shift);
        case Key::kLeft:
        case Key::kRight:
            if (anchor_ == caret_ || held.shift)
                return moveCaret(neighbour(direction, held.control), held.shift);
            return moveCaret(direction < 0 ? selectionBegin() : selectionEnd(), false);
        case Key::kBackspace:
        case Key::kDelete:
            if (anchor_ == caret_) moveCaret(neighbour(direction, held.control), true);
            return insert({});
        default: return;
    }
}

}  // namespace apsis
