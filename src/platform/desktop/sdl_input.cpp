#include "platform/desktop/sdl_input.h"

namespace apsis {
namespace {

// Scancodes from `first` to `last` stand for the keys from `key` on.
struct KeyRun {
    SDL_Scancode first;
    SDL_Scancode last;
    Key key;

    constexpr KeyRun(SDL_Scancode from, SDL_Scancode to, Key start) : first(from), last(to), key(start) {}
    constexpr KeyRun(SDL_Scancode only, Key its_key) : KeyRun(only, only, its_key) {}
};

// clang-format off
constexpr KeyRun kKeyRuns[] = {
    {SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::kA},
    {SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::kF1},
    {SDL_SCANCODE_1, SDL_SCANCODE_9, Key::kDigit1},        {SDL_SCANCODE_0, Key::kDigit0},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, Key::kKeypad1}, {SDL_SCANCODE_KP_0, Key::kKeypad0},
    {SDL_SCANCODE_KP_MULTIPLY, Key::kKeypadMultiply},      {SDL_SCANCODE_KP_DIVIDE, Key::kKeypadDivide},
    {SDL_SCANCODE_KP_PLUS, Key::kKeypadAdd},               {SDL_SCANCODE_KP_MINUS, Key::kKeypadSubtract},
    {SDL_SCANCODE_KP_PERIOD, Key::kKeypadDecimal},         {SDL_SCANCODE_KP_ENTER, Key::kEnter},
    {SDL_SCANCODE_RETURN, Key::kEnter},                    {SDL_SCANCODE_ESCAPE, Key::kEscape},
    {SDL_SCANCODE_BACKSPACE, Key::kBackspace},             {SDL_SCANCODE_TAB, Key::kTab},
    {SDL_SCANCODE_LSHIFT, Key::kShift},                    {SDL_SCANCODE_RSHIFT, Key::kShift},
    {SDL_SCANCODE_LCTRL, Key::kControl},                   {SDL_SCANCODE_RCTRL, Key::kControl},
    {SDL_SCANCODE_LALT, Key::kAlt},                        {SDL_SCANCODE_RALT, Key::kAlt},
    {SDL_SCANCODE_PAGEUP, Key::kPageUp},                   {SDL_SCANCODE_PAGEDOWN, Key::kPageDown},
    {SDL_SCANCODE_HOME, Key::kHome},                       {SDL_SCANCODE_END, Key::kEnd},
    {SDL_SCANCODE_LEFT, Key::kLeft},                       {SDL_SCANCODE_RIGHT, Key::kRight},
    {SDL_SCANCODE_UP, Key::kUp},                           {SDL_SCANCODE_DOWN, Key::kDown},
    {SDL_SCANCODE_INSERT, Key::kInsert},                   {SDL_SCANCODE_DELETE, Key::kDelete},
    {SDL_SCANCODE_SPACE, Key::kSpace},                     {SDL_SCANCODE_GRAVE, Key::kBackquote},
    {SDL_SCANCODE_EQUALS, Key::kEqual},                    {SDL_SCANCODE_MINUS, Key::kMinus},
    {SDL_SCANCODE_COMMA, Key::kComma},                     {SDL_SCANCODE_PERIOD, Key::kPeriod},
    {SDL_SCANCODE_SLASH, Key::kSlash},                     {SDL_SCANCODE_BACKSLASH, Key::kBackslash},
    {SDL_SCANCODE_LEFTBRACKET, Key::kLeftBracket},         {SDL_SCANCODE_RIGHTBRACKET, Key::kRightBracket},
    {SDL_SCANCODE_SEMICOLON, Key::kSemicolon},             {SDL_SCANCODE_APOSTROPHE, Key::kQuote},
};
// clang-format on

Key keyOf(SDL_Scancode scancode) {
    for (const KeyRun& run : kKeyRuns) {
        if (scancode < run.first || scancode > run.last) continue;
        return static_cast<Key>(static_cast<int>(run.key) + (scancode - run.first));
    }
    return Key::kUnknown;
}

Modifiers modifiersOf(unsigned state) {
    return {.alt = (state & KMOD_ALT) != 0,
            .control = (state & KMOD_CTRL) != 0,
            .shift = (state & KMOD_SHIFT) != 0};
}

KeyInput keyInput(const SDL_KeyboardEvent& event) {
    return {keyOf(event.keysym.scancode), modifiersOf(event.keysym.mod), event.repeat != 0};
}

MouseInput mouseInput(MouseInput::Action action, double x, double y,
                      MouseButton button = MouseButton::kLeft) {
    return {action, x, y, button, modifiersOf(SDL_GetModState())};
}

void emitButton(const SDL_MouseButtonEvent& event, Input& input) {
    constexpr MouseButton kButtons[] = {MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight};
    if (event.button < SDL_BUTTON_LEFT || event.button > SDL_BUTTON_RIGHT) return;
    const auto action =
        event.state == SDL_PRESSED ? MouseInput::Action::kPress : MouseInput::Action::kRelease;
    input.mouse.emit(mouseInput(action, event.x, event.y, kButtons[event.button - SDL_BUTTON_LEFT]));
}

void emitWheel(const SDL_MouseWheelEvent& event, Input& input) {
    if (event.y == 0) return;
    input.wheel.emit({.x = static_cast<double>(event.mouseX),
                      .y = static_cast<double>(event.mouseY),
                      .notches = static_cast<double>(event.y),
                      .modifiers = modifiersOf(SDL_GetModState())});
}

void emitLeave(Input& input) {
    int x = 0;
    int y = 0;
    const bool dragging = SDL_GetMouseState(&x, &y) != 0;
    if (!dragging) input.mouse.emit(mouseInput(MouseInput::Action::kLeave, x, y));
}

}  // namespace

void emitInput(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return input.mouse.emit(mouseInput(MouseInput::Action::kMove, event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return emitButton(event.button, input);
        case SDL_MOUSEWHEEL: return emitWheel(event.wheel, input);
        case SDL_KEYDOWN: return input.key_down.emit(keyInput(event.key));
        case SDL_KEYUP: return input.key_up.emit(keyInput(event.key));
        case SDL_TEXTINPUT: return input.text.emit(std::string(event.text.text));
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) emitLeave(input);
            return;
        default: return;
    }
}

}  // namespace apsis
