// The module settings of buttons, dialogs and hints. The skin changes them at start.
#pragma once

#include <map>
#include <string>

#include "anim/interval.h"
#include "display/backgrounds.h"
#include "ui/button_options.h"
#include "ui/label_options.h"

namespace apsis {

struct ButtonSettings {
    ButtonOptions text_format = {.color = "def", .size = "button"};
    std::map<std::string, ButtonOptions, std::less<>> text_formats_bystyle;
    int highlight_speed = 5;               // Frames a stroke. The speed of the pulse is in `pulseSettings()`.
    Interval highlight_lohi = {0, 0.07};   // Brightness under the pointer.
    Interval highlight_lohi2 = {0, 0.15};  // The default button's pulse.
    std::string sound_click = "sfx_ok_btn";
    std::string hover_respic_postfix = "_hvr";
    SizeClasses bt_sizeclass_assets;
};

struct FramedTextFormat {
    std::string bg_style;
    LabelOptions text;
};

struct DialogSettings {
    double def_spacer_vertical = 5;
    double def_spacer_horizontal = 5;
    double def_ww = 740;
    double alert_ww = 400;
    std::string def_close_bt = "btmini_exit";
    FramedTextFormat title_format = {"deftitle", {.color = "def", .size = "title"}};
    FramedTextFormat alert_format = {"def", {.color = "def", .font = "def", .size = "def"}};
    std::string sound_open = "sfx_ok_open";
    std::string sound_close = "sfx_ok_close";
};

struct HintSettings {
    double hint_ww = -1;  // 0 or less fits the text.
    std::string def_arrow = "tutorial_arrow";
    LabelOptions text_format = {.color = "def", .font = "def", .size = "def"};
};

ButtonSettings& buttonSettings();
DialogSettings& dialogSettings();
HintSettings& hintSettings();

}  // namespace apsis
