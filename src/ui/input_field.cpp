/*
 * Wraps a text input in a sprite and reports its edits to one handler. The wrapper keeps the input
 * under a private key, through which later updates find it; leaving the stage clears that key and
 * the handlers, so updates then return none.
 */
#include "scene/text_input.h"
#include "ui/html_label.h"
#include "ui/taps.h"

namespace apsis {
namespace {

constexpr std::string_view kInputKey = "_input";

}  // namespace

Ref<UISprite> UIHtmlLabel::nativeTextFieldCreate(InputHandler onChange, double ww, double hh,
                                                 const LabelOptions& overloads) {
    LabelOptions options = overloads.over(labelSettings().input_format);
    prepareTextFormat(options);
    const auto input = make<TextInput>(ww, hh, options.textFormat());
    // Set before the handlers are connected, so the initial text is not reported as a change.
    input->setText(options.initial_text.value_or(""));
    if (onChange) {
        input->changed.connect(
            whileAlive(input, [onChange](TextInput& self) { onChange(self.typedText(), "change"); }));
        input->entered.connect(
            whileAlive(input, [onChange](TextInput& self) { onChange(self.text(), "enter"); }));
    }

    const Ref<UISprite> wrapper = wrapAroundSprite(input);
    wrapper->setTouchable(true);
    // A click must reach the input through plain sprites too, or the caret could not be placed.
    Taps::makeTouchableOnStage(wrapper);
    wrapper->anydata.set(kInputKey, input);
    // Dropping the connections also releases what the caller's handler has captured. Putting the
    // wrapper back on stage does not restore them.
    wrapper->addOnRemovedFromStage([input](UISprite& self) {
        input->changed.clear();
        input->entered.clear();
        self.anydata.set(kInputKey, nullptr);
    });
    return wrapper;
}

std::optional<std::string> UIHtmlLabel::nativeTextFieldUpdate(const Ref<UISprite>& input_spr,
                                                              const std::optional<std::string>& newText,
                                                              bool setFocus, bool selectAll) {
    const Ref<TextInput> input = input_spr ? input_spr->anydata[kInputKey].object<TextInput>() : nullptr;
    if (!input) return std::nullopt;
    // The text goes in before the selection, which has to cover the new text. `selectAll` without
    // `newText` does nothing.
    if (newText) input->setText(*newText);
    if (setFocus) input->setFocus();
    if (selectAll && newText) input->selectAll();
    return input->text();
}

}  // namespace apsis
