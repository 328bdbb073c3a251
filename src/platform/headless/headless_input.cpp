/*
 * Turns a test's calls into events posted to the delivery queue. The mouse position is kept
 * between calls and copied into each mouse and wheel event, so an event waiting in the queue keeps
 * the place at which it was made.
 */
#include "platform/headless/headless_input.h"

#include <algorithm>

namespace apsis {

void HeadlessInput::moveTo(double x, double y) {
    x_ = x;
    y_ = y;
    postMouse(MouseInput::Action::kMove);
}

void HeadlessInput::press(MouseButton button) {
    postMouse(MouseInput::Action::kPress, button);
}

void HeadlessInput::release(MouseButton button) {
    postMouse(MouseInput::Action::kRelease, button);
}

void HeadlessInput::turnWheel(double notches) {
    post(wheel, WheelInput{x_, y_, notches});
}

void HeadlessInput::leave() {
    postMouse(MouseInput::Action::kLeave);
}

// The move goes first, since the press and the release take the position that it stores.
void HeadlessInput::click(double x, double y, MouseButton button) {
    moveTo(x, y);
    press(button);
    release(button);
}

void HeadlessInput::holdKey(Key key, Modifiers modifiers) {
    post(key_down, KeyInput{key, modifiers});
}

void HeadlessInput::releaseKey(Key key, Modifiers modifiers) {
    post(key_up, KeyInput{key, modifiers});
}

void HeadlessInput::tapKey(Key key, Modifiers modifiers) {
    holdKey(key, modifiers);
    releaseKey(key, modifiers);
}

void HeadlessInput::type(std::string_view utf8) {
    const auto continues_character = [](char byte) { return (byte & 0xC0) == 0x80; };
    for (auto start = utf8.begin(); start != utf8.end();) {
        // Bytes of the form 10xxxxxx continue a character, so the bytes 61 D1 8F give two events,
        // 61 and D1 8F. Searching from `start + 1` takes at least one byte even when the text
        // begins with a continuing byte, so the loop moves on.
        const auto end = std::find_if_not(start + 1, utf8.end(), continues_character);
        post(text, std::string(start, end));
        start = end;
    }
}

void HeadlessInput::postMouse(MouseInput::Action action, MouseButton button) {
    post(mouse, MouseInput{action, x_, y_, button});
}

}  // namespace apsis
