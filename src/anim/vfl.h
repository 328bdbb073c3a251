// The reader of VFL, the small language in which story data and the battle screen describe animations:
//
//     t0,a0,y5, t0.2 easeout,a1,y0, t3,a1, t4,a0,y-20, die
//
// "tN" opens a step at N seconds and "-" one a second after the last. Then come its values: a (alpha), x, y,
// r (degrees), s, sx, sy (scales). A step may name the ease of the way that leaves it: easein, easeout,
// easeinout, cubic_aN cubic_bM or quadr_aN. The words invert, loop and die act on the whole; fade_in,
// fade_out and sinfly start other effects beside it. Tokens match by their first letters, and what follows a
// number is ignored, which existing stories rely on. A token that means nothing is skipped with a warning.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "anim/decoration_options.h"
#include "anim/track.h"

namespace apsis {

struct VflStep {
    struct Change {
        AnimProperty property;
        double value;
    };

    double time = 0;
    std::vector<Change> changes;
    PointOptions ease;
};

struct VflFade {
    bool out = false;
    double time = 0;
    double delay = 0;
};

struct VflDrift {
    double half_width = 0;
    double half_height = 0;
    double speed = 0;
    double merge = 0;
};

struct VflScript {
    std::vector<VflStep> steps;
    std::vector<std::variant<VflFade, VflDrift>> side_effects;
    std::vector<std::string> malformed;  // Tokens that were ignored, or whose number was taken for 0.
    bool die = false;
    bool loop = false;
};

// Splits a text into tokens, and sets in the options the flags whose words it holds anywhere.
std::vector<std::string> splitVfl(std::string_view text, VflOptions& options);

// `rotation` is the sprite's own, which absolute turns start from. Scale factors that the options lack
// are 1.
VflScript readVfl(const std::vector<std::string>& tokens, const VflOptions& options, double rotation);

}  // namespace apsis
