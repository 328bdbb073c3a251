/*
 * Edits one line of text and shows the part of it around the caret. Touches, keys and typed text
 * change the editor and then invalidate the node; validate() lays the text out again, scrolls it
 * and renews the picture, while paint() adds the selection or the caret. One weak reference shared
 * by all inputs names the focus owner, and a nonzero key listener marks the same fact inside the
 * input. The key, text, mouse and frame listeners exist only between setFocus() and clearFocus().
 */
#include "scene/text_input.h"

#include "platform/platform.h"
#include "platform/window.h"
#include "scene/bitmap.h"
#include "scene/render/painter.h"
#include "scene/scene.h"

namespace apsis {
namespace {

constexpr double kPadding = 4;
constexpr double kCaretWidth = 1.5;
constexpr double kBlinkSeconds = 1;
constexpr Color kSelectionColor = 0x35A0F5;
constexpr double kSelectionAlpha = 0.45;

// Weak, so that having the focus does not keep an input alive.
Weak<TextInput> focus_owner;

}  // namespace

TextInput::TextInput(double width, double height, TextFormat format)
    : box_(0, 0, width, height), format_(std::move(format)), picture_(make<RasterImage>()) {
    // The picture must not catch touches: onMouse() compares the node under the pointer with this
    // input, and a hit on the picture would look like a click elsewhere.
    picture_->setTouchable(false);
    addChild(picture_);
    touched.connect(whileAlive(this, &TextInput::onTouch));
    removed_from_stage.connect(whileAlive(this, [](TextInput& input) {
        input.clearFocus();
        input.showTextCursor(false);
    }));
    invalidate();
}

TextInput::~TextInput() {
    clearFocus();
}

// Focus and cursor are handed back before the node itself is disposed, and clearing the signals
// drops their listeners.
void TextInput::dispose() {
    clearFocus();
    showTextCursor(false);
    changed.clear();
    entered.clear();
    Node::dispose();
}

// An input that is not shown may keep the focus but does not count as focused here, just as
// onKey() and onText() ignore it.
Ref<TextInput> TextInput::focused() {
    const Ref<TextInput> input = focus_owner.lock();
    return input && input->isShown() ? input : nullptr;
}

void TextInput::setText(std::string_view text) {
    editor_.setText(text);
    invalidate();
}

void TextInput::selectAll() {
    editor_.select(0, editor_.length());
    invalidate();
}

void TextInput::setFocus() {
    if (hasFocus() || isDisposed()) return;
    // The previous owner lets go first, so two inputs never listen to the keyboard at once.
    if (const Ref<TextInput> previous = focus_owner.lock()) previous->clearFocus();
    focus_owner = this;
    Input& input = platform().input();
    key_listener_ = input.key_down.connect(whileAlive(this, &TextInput::onKey));
    text_listener_ = input.text.connect(whileAlive(this, &TextInput::onText));
    mouse_listener_ = input.mouse.connect(whileAlive(this, &TextInput::onMouse));
    frame_listener_ = scene().frame.connect(whileAlive(this, &TextInput::onFrame));
    // Starts the blink anew, so the caret is lit at once.
    idle_seconds_ = 0;
    requestRedraw();
}

void TextInput::clearFocus() {
    // Without a scene there is no `frame` to disconnect from, as when an input outlives the scene.
    if (!hasFocus() || !hasScene()) return;
    focus_owner.reset();
    Input& input = platform().input();
    // Set back to 0 because hasFocus() reads this id. The other three may go stale, as setFocus()
    // overwrites them.
    input.key_down.disconnect(std::exchange(key_listener_, 0));
    input.text.disconnect(text_listener_);
    input.mouse.disconnect(mouse_listener_);
    scene().frame.disconnect(frame_listener_);
    requestRedraw();
}

void TextInput::showTextCursor(bool show) {
    // The window's cursor is touched only on a change, so an input that never showed the text
    // cursor does not reset one set elsewhere.
    if (std::exchange(shows_text_cursor_, show) == show) return;
    platform().window().setCursor(show ? Cursor::kText : Cursor::kArrow);
}

void TextInput::onTouch(const TouchEvent& touch) {
    showTextCursor(touch.phase != TouchPhase::Leave);
    if (touch.phase != TouchPhase::Begin && touch.phase != TouchPhase::Move) return;
    setFocus();
    // indexAt() measures against the layout, which is absent before the first validation and out
    // of date after an edit.
    ensureValid();
    // A touch that begins places the caret; one that moves keeps the other end and extends the
    // selection.
    editor_.moveCaret(indexAt(globalToLocal(touch.position).x), touch.phase == TouchPhase::Move);
    invalidate();
}

void TextInput::onMouse(const MouseInput& mouse) {
    if (mouse.action != MouseInput::Action::kPress) return;
    if (scene().nodeAt(scene().windowToStage({mouse.x, mouse.y})) != this) clearFocus();
}

void TextInput::onKey(const KeyInput& key) {
    if (!isShown()) return;
    if (key.key == Key::kEnter) return entered.emit();
    const std::string before = text();
    // AltGr arrives as Control with Alt, and types.
    if (key.modifiers.control && !key.modifiers.alt) runShortcut(key.key);
    editor_.press(key);
    finishEdit(before);
}

void TextInput::runShortcut(Key key) {
    Window& window = platform().window();
    const std::string selected = editor_.selectedText();
    if (key == Key::kA) selectAll();
    // With nothing selected the clipboard keeps its content. For a cut, the text was read above,
    // before the insertion of nothing removes it.
    if ((key == Key::kC || key == Key::kX) && !selected.empty()) window.setClipboardText(selected);
    if (key == Key::kX) editor_.insert({});
    if (key == Key::kV) editor_.insert(window.clipboardText());
}

void TextInput::onText(const std::string& typed) {
    if (!isShown()) return;
    const std::string before = text();
    editor_.insert(typed);
    finishEdit(before);
}

// Moving the caret must redraw too, so invalidation is unconditional, while `changed` needs a text
// that really differs.
void TextInput::finishEdit(const std::string& before) {
    invalidate();
    if (text() != before) changed.emit();
}

// Lit in the first half of each period: at 0.3 s yes, at 0.7 s no, at 1.2 s yes again.
bool TextInput::caretIsLit() const {
    return std::fmod(idle_seconds_, kBlinkSeconds) < kBlinkSeconds / 2;
}

void TextInput::onFrame(double seconds) {
    const bool was_lit = caretIsLit();
    idle_seconds_ += seconds;
    // Asks for a redraw only when the caret flips, not on every tick.
    if (caretIsLit() != was_lit) requestRedraw();
}

Point TextInput::textOrigin() const {
    return {kPadding - scroll_, std::round((box_.height - layout_->textHeight()) / 2)};
}

// The right edge of the character before the caret. Index 0 asks for the bounds of -1, gets none
// and so yields 0.
double TextInput::offsetOf(int index) const {
    const std::optional<Rect> before = layout_->charBoundaries(index - 1);
    return before ? before->right() : 0;
}

// Stops at the first character whose centre is not left of x. With characters 10 wide, 14 into the
// text gives index 1 and 16 gives 2. The layout must match the editor's text, since the bounds of
// each index are used unchecked.
int TextInput::indexAt(double x) const {
    const double offset = x - textOrigin().x;
    int index = 0;
    while (index < editor_.length() && layout_->charBoundaries(index)->center().x < offset) ++index;
    return index;
}

void TextInput::validate() {
    layout_ = std::make_shared<TextLayout>(StyledText::plain(text(), format_));
    idle_seconds_ = 0;
    const double room = std::max(box_.width - 2 * kPadding, 0.0);
    const double caret = std::round(offsetOf(editor_.caret()));
    // Scrolls only as far as the caret requires and leaves no gap after the text. With room for
    // 100 and a text of 250, a caret at 180 moves the scroll from 0 to 80; a caret then put at 30
    // brings it to 30. If the text shrinks to 60, the limit of -40 is raised to 0.
    scroll_ = std::max(std::min({std::max(scroll_, caret - room), caret, layout_->textWidth() - room}), 0.0);

    const Point origin = textOrigin();
    picture_->show(box_, [box = box_, layout = layout_, origin](double density) {
        const auto bitmap = make<Bitmap>(box.width, box.height, density);
        layout->draw(*bitmap, origin);
        return Texture::fromBitmap(*bitmap);
    });
}

void TextInput::paint(Painter& painter) {
    if (!hasFocus()) return;
    const double height = layout_->textHeight();
    const Point origin = textOrigin();
    const double begin = std::round(offsetOf(editor_.selectionBegin()));
    const double end = std::round(offsetOf(editor_.selectionEnd()));
    // A selection takes the place of the caret. Both are cut to the box, because scrolled text can
    // reach beyond it.
    if (end > begin) {
        painter.fill(Rect(origin.x + begin, origin.y, end - begin, height).intersection(box_),
                     kSelectionColor, kSelectionAlpha);
    } else if (caretIsLit()) {
        painter.fill(Rect(origin.x + begin, origin.y, kCaretWidth, height).intersection(box_), format_.color);
    }
}

}  // namespace apsis
