// What a caller can choose about a button.
#pragma once

#include <optional>
#include <string>

#include "base/value.h"
#include "display/action.h"
#include "display/align_util.h"
#include "scene/text_format.h"

namespace apsis {

class UIButton;

// Takes the button or nothing. A main action that returns true keeps the extra ones from running.
using ClickAction = Action<UIButton&>;

// The label is the free rectangle, the background the static one.
using LabelAlign = AnchorPoints;

struct ButtonOptions {
    std::optional<TextAlign> align;
    std::optional<double> bg_scaleX;  // A negative scale mirrors the background in its place.
    std::optional<double> bg_scaleY;
    Value color;  // An alias of the styles, a number or hexadecimal text.
    std::optional<std::string> font;
    std::optional<LabelAlign> label_align;
    std::optional<double> label_xoff;
    std::optional<double> label_yoff;
    ClickAction onOk;          // The main action.
    std::string respic_hover;  // Fades in under the pointer, in place of the brightening.
    Value size;                // An alias of the styles or a number.
    bool text_180 = false;     // The label upside down.
};

}  // namespace apsis
