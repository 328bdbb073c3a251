// A one-line text input with a caret, a selection and the clipboard. It draws no frame of its own.
#pragma once

#include <optional>

#include "scene/line_editor.h"
#include "scene/raster_image.h"
#include "scene/text_layout.h"

namespace apsis {

class TextInput : public Node {
public:
    TextInput(double width, double height, TextFormat format);
    ~TextInput() override;

    // The input that the player is typing into, if any; the game's letter keys should then stay quiet.
    static Ref<TextInput> focused();

    std::string text() const { return editor_.text(); }
    // The text as the last edit typed or pasted it: a line break in it stays one, where the input shows a
    // blank.
    std::string typedText() const { return editor_.typedText(); }
    // Puts the caret at the end, and does not emit `changed`.
    void setText(std::string_view text);
    void selectAll();

    // A click takes the focus. A click elsewhere or leaving the stage gives it up.
    void setFocus();
    void clearFocus();
    bool hasFocus() const { return key_listener_ != 0; }

    void dispose() override;

    Signal<> changed;  // After an edit that changed the text.
    Signal<> entered;

protected:
    std::optional<Rect> contentBounds() const override { return box_; }
    void validate() override;
    void paint(Painter& painter) override;

private:
    void onTouch(const TouchEvent& touch);
    void onMouse(const MouseInput& mouse);
    void onKey(const KeyInput& key);
    void onText(const std::string& typed);
    void onFrame(double seconds);
    void runShortcut(Key key);
    void finishEdit(const std::string& before);
    void showTextCursor(bool show);
    // Where the scrolled text begins: the corner of its first line, centred in the height.
    Point textOrigin() const;
    double offsetOf(int index) const;
    int indexAt(double x) const;
    bool caretIsLit() const;

    Rect box_;
    TextFormat format_;
    LineEditor editor_;
    std::shared_ptr<const TextLayout> layout_;
    Ref<RasterImage> picture_;
    double scroll_ = 0;
    double idle_seconds_ = 0;
    bool shows_text_cursor_ = false;
    ListenerId key_listener_ = 0;
    ListenerId text_listener_ = 0;
    ListenerId mouse_listener_ = 0;
    ListenerId frame_listener_ = 0;
};

}  // namespace apsis
