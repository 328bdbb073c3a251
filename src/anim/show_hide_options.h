// Options of the effects that bring a sprite onto the screen and take it off again (see basic_anims.h).
// Times are seconds, offsets pixels of the parent. Fields are in alphabetical order.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "anim/interval.h"
#include "base/color.h"
#include "base/geometry.h"

namespace apsis {

// A show starts from the `_from` values and a hide ends at them.
struct PopOptions {
    std::optional<double> alpha_from;  // none or negative: alpha is left alone
    std::optional<double> alpha_hide;  // replaces alpha_from when hiding
    std::optional<double> angle_from;  // degrees
    std::string anim_fake;             // a picture to animate in place of a sprite that is costly to draw
    std::optional<double> delay_hide;
    std::function<void()> onClose;    // called when the hide starts
    std::optional<double> size_from;  // none or not positive: the scale is left alone
    std::optional<double> size_hide;  // replaces size_from when hiding
    std::string sound_in;             // played as the show ends
    std::string sound_out;            // played as the hide starts
    std::optional<double> time;       // 0.1
    std::optional<double> x_from;
    std::optional<double> y_from;
};

struct FadeInOptions {
    double alpha = 1;
    double alpha_from = 0;
    double delay = 0;
    std::optional<double> hide_after;     // stay this long, then fade to 0 ...
    double hide_after_ts = 0.2;           // ... within this time
    std::optional<double> unchild_after;  // the same, and the sprite is then removed
    double unchild_after_ts = 0.2;
};

struct PopOutOptions {
    double delay = 0;
    double fade_in = 0;  // the final alpha; 0 leaves alpha alone
    double fade_in_from = 0;
    double gravity = 0;  // extra fall reached at the end; needs a y offset
    bool lerp = true;    // false: linear in place of easing out
    double size = 0.4;   // the first scale; 0 leaves the scale alone
    double time = 1;
    bool touchable = false;  // true leaves the sprite's touchability as it is
};

struct PopIntoOptions {
    double delay = 0;
    double fade_off = 0;  // the first alpha, which fades to 0; 0 leaves alpha alone
    int fps_limit = 0;
    double gravity = 0;  // extra fall reached at the end; needs a y offset
    bool lerp = true;    // false: linear in place of easing out
    double size = 0.4;   // the final scale
    double time = 1;
};

// A flight in starts at the `_from` offsets and a flight out ends at them. Flights in ease out, and flights
// out ease in, unless a flag says otherwise; of the flags a flight in knows only `_none`.
struct FlyOptions {
    std::optional<double> alpha;  // the alpha at rest; none leaves alpha alone
    double alpha_from = 0;        // in only
    double delay = 0;             // out only
    double time = 0.7;
    std::optional<double> x_from;
    std::optional<double> x_from2;  // a bounce next to the resting place
    std::optional<double> x_to;     // in only: the offset at which the sprite comes to rest
    bool xease_in2 = false;
    bool xease_inout = false;
    bool xease_none = false;
    bool xease_out = false;
    std::optional<double> y_from;
    std::optional<double> y_from2;
    std::optional<double> y_from3;  // out only: the offset at half time
    std::optional<double> y_to;
    bool yease_in2 = false;
    bool yease_inout = false;
    bool yease_none = false;
    bool yease_out = false;
};

struct RevealOptions {
    bool inverted = false;  // from the bottom up
};

struct DissolveOptions {
    Point grad_scale = {1, 1};       // a negative factor mirrors the map
    bool map_aspect_inherit = true;  // false stretches the map over the sprite
    // 0xAARRGGBB: a band of this colour runs along the front; the alpha byte is its width.
    std::optional<Color> map_edge_coloring;
    std::function<void()> onFinish;
    bool oversmoothing = false;            // a soft front
    Interval powerRange = {0, 1};          // the threshold at the start and at the end
    std::optional<Point> target_size_adj;  // the width and height that the map is fitted to
    double time = 1;
};

}  // namespace apsis
