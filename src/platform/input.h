// Mouse, wheel, keys and typed text, as they come from the window.
#pragma once

#include <string>

#include "base/signal.h"

namespace apsis {

// A key by its place on the keyboard, whatever the layout. The numbers are those of a browser's
// `keyCode`, so letters, digits, keypad digits and function keys each form a run.
// clang-format off
enum class Key {
    kUnknown = 0,
    kBackspace = 8, kTab = 9, kEnter = 13, kShift = 16, kControl, kAlt, kEscape = 27,
    kSpace = 32, kPageUp, kPageDown, kEnd, kHome, kLeft, kUp, kRight, kDown,
    kInsert = 45, kDelete,
    kDigit0 = 48, kDigit1, kDigit2, kDigit3, kDigit4, kDigit5, kDigit6, kDigit7, kDigit8, kDigit9,
    kA = 65, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM,
    kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
    kKeypad0 = 96, kKeypad1, kKeypad2, kKeypad3, kKeypad4,
    kKeypad5, kKeypad6, kKeypad7, kKeypad8, kKeypad9,
    kKeypadMultiply, kKeypadAdd, kKeypadSubtract = 109, kKeypadDecimal, kKeypadDivide,
    kF1 = 112, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
    kSemicolon = 186, kEqual, kComma, kMinus, kPeriod, kSlash, kBackquote,
    kLeftBracket = 219, kBackslash, kRightBracket, kQuote,
};
// clang-format on

struct Modifiers {
    bool alt = false;
    bool control = false;
    bool shift = false;
};

enum class MouseButton { kLeft, kMiddle, kRight };

// Positions are in window units. While a button is held, moves and the release arrive also from
// outside the window.
struct MouseInput {
    enum class Action { kMove, kPress, kRelease, kLeave };

    Action action = Action::kMove;
    double x = 0;
    double y = 0;
    MouseButton button = MouseButton::kLeft;  // Of a press or release.
    Modifiers modifiers = {};
};

struct WheelInput {
    // The lines that one notch scrolls, in every list and console alike.
    static constexpr int kLinesPerNotch = 3;

    double x = 0;
    double y = 0;
    double notches = 0;  // Positive away from the player.
    Modifiers modifiers = {};
};

struct KeyInput {
    Key key = Key::kUnknown;
    Modifiers modifiers = {};
    bool repeat = false;
};

class Input {
public:
    Signal<const MouseInput&> mouse;
    Signal<const WheelInput&> wheel;
    Signal<const KeyInput&> key_down;
    Signal<const KeyInput&> key_up;
    // Printable characters in UTF-8, after the `key_down` that made them.
    Signal<const std::string&> text;
};

}  // namespace apsis
