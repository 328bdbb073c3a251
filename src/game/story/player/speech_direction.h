// The side from which a phrase is spoken, and what that does to its bubble.
#pragma once

#include <optional>
#include <string_view>

#include "base/geometry.h"
#include "scene/text_format.h"

namespace apsis {

// The defaults are those of a phrase without a direction.
struct SpeechDirection {
    struct Icon {
        Point ico_in;  // From the middle of the display's left edge or, for a negative x, of its right edge.
        Point ico_post;  // From there to where it rests once the bubble has been lifted.
    };

    bool direct_spich = false;  // An inline key puts the text in quotes.
    TextAlign text_align = TextAlign::Center;
    double text_xoff = 0;    // Of the bubble in its display.
    double phrase_xoff = 0;  // Of the display on the wall.
    double text_bg_scaleX = 1;
    std::optional<Icon> icon;
};

// Throws MalformedPhrase for an unknown name.
const SpeechDirection& speechDirection(std::string_view text_dir);

}  // namespace apsis
