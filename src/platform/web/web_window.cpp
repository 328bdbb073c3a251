/*
 * Sets up the canvas with its WebGL context and translates the page's view events into the
 * window's and input's signals. Sizes are cached by `fitCanvas`, at construction and again at each
 * resize event, so the getters need no browser call. State is updated before the matching signal
 * goes out, so listeners that query the window see the new values.
 */
#include "platform/web/web_window.h"

#include <emscripten/html5_webgl.h>

#include <utility>

#include "platform/web/browser.h"

namespace apsis {
namespace {

// The number is not checked, so the page's script must number its values exactly as the enum does.
// Reordering an enum that is read this way changes what events mean.
template <class Enum>
Enum enumAt(const Value& event, std::string_view key) {
    return static_cast<Enum>(event[key].toInt());
}

Modifiers modifiersOf(const Value& event) {
    return {
        .alt = event["alt"].truthy(), .control = event["control"].truthy(), .shift = event["shift"].truthy()};
}

}  // namespace

WebWindow::WebWindow() {
    fitCanvas();
    EmscriptenWebGLContextAttributes attributes;
    // Fills in the defaults first, as the structure starts uninitialised; the settings below must
    // follow it.
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = attributes.antialias = attributes.depth = false;
    // What is shown stays in the canvas, so that the next frame draws only what has changed over it.
    attributes.preserveDrawingBuffer = true;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#game", &attributes);
    // A failed creation gives zero or a negative number, and then making it current is not tried.
    // `hasGlContext` is true only if both steps succeeded.
    has_context_ = context > 0 && emscripten_webgl_make_context_current(context) == EMSCRIPTEN_RESULT_SUCCESS;
}

void WebWindow::fitCanvas() {
    const Value fit = browser::call("view.fit");
    size_ = {fit["width"].toInt(), fit["height"].toInt()};
    screen_size_ = {fit["screen_width"].toInt(), fit["screen_height"].toInt()};
    // Without a density from the page, one window unit counts as one pixel.
    density_ = fit["density"].numberOr(1);
}

void WebWindow::present(std::span<const Rect>) {
    // `exchange` gives the old value, so only the first call, which finds false, tells the page.
    if (!std::exchange(has_presented_, true)) browser::call("view.presented");
}

bool WebWindow::isFullscreen() const {
    return browser::call("view.isFullscreen").truthy();
}

Expected<void> WebWindow::setFullscreen(bool fullscreen) {
    return browser::tryRun("view.setFullscreen", {fullscreen});
}

void WebWindow::hideContextMenu() {
    browser::call("view.hideContextMenu");
}

void WebWindow::setCursor(Cursor cursor) {
    // In the order of `Cursor`: `kHand` is 1 and gives "pointer". A new cursor needs its name at
    // the same position, or the index runs past the end.
    constexpr const char* kNames[] = {"default", "pointer", "text", "none"};
    browser::call("view.setCursor", {kNames[static_cast<int>(cursor)]});
}

std::string WebWindow::clipboardText() const {
    return browser::call("view.clipboardText").textOr();
}

void WebWindow::setClipboardText(const std::string& text) {
    browser::call("view.setClipboardText", {text});
}

// Each event has one kind, and an unknown kind is ignored. The position is read for all of them
// but used only for the mouse and the wheel.
void WebWindow::handle(const Value& event) {
    const std::string kind = event["kind"].toText();
    const double x = event["x"].toNumber();
    const double y = event["y"].toNumber();
    if (kind == "mouse") {
        input.mouse.emit({enumAt<MouseInput::Action>(event, "action"), x, y,
                          enumAt<MouseButton>(event, "button"), modifiersOf(event)});
    } else if (kind == "wheel") {
        input.wheel.emit({x, y, event["notches"].toNumber(), modifiersOf(event)});
    } else if (kind == "keydown" || kind == "keyup") {
        (kind == "keydown" ? input.key_down : input.key_up)
            .emit({enumAt<Key>(event, "key"), modifiersOf(event), event["repeat"].truthy()});
    } else if (kind == "text") {
        input.text.emit(event["text"].toText());
    } else if (kind == "resize") {
        // Measures again before the signal, so that listeners laying out the screen read the new
        // size.
        fitCanvas();
        resized.emit();
    } else if (kind == "visibility") {
        using State = ThrottleReport::State;
        // Set before `exposed`, so that `isShown` is already true for its listeners. A page that
        // is hidden with "fps" 2 emits only `throttled`, with `kThrottle` and 2; one that shows
        // again emits `exposed` first and then `kResume`.
        hidden_ = event["hidden"].truthy();
        if (!hidden_) exposed.emit();
        throttled.emit(
            {event["hidden"].truthy() ? State::kThrottle : State::kResume, event["fps"].toNumber()});
    }
}

}  // namespace apsis
