// The description of a particle emitter, as a ".pex" file gives it. Everything but the root may be left out;
// these are the defaults. Lengths are pixels, times seconds, angles degrees clockwise from the right, and a
// variance is the most that a particle differs from the value either way.
//
//     <emitter blend="normal" capacity="100" burst="0" rate="20">    also "add", "screen", "multiply"
//       <area x="0" y="0"/>                          half the size of the box in which particles are born
//       <life value="1" variance="0" fadeIn="0"/>    fadeIn is a share of the life
//       <angle value="0" variance="0"/>
//       <speed value="0" variance="0" drag="0"/>     speed falls by a factor of e in 1 / drag seconds
//       <gravity x="0" y="0"/>
//       <rotation value="0" variance="0"/>
//       <spin value="0" variance="0"/>               degrees a second
//       <size start="16" end="16" spread="0"/>       widths; spread is a variance as a share of both
//       <color start="#FFFFFF" end="#FFFFFF" startAlpha="1" endAlpha="1"/>
//     </emitter>
#pragma once

#include <cstddef>
#include <optional>

#include "base/geometry.h"
#include "scene/blend_mode.h"

namespace apsis {

class XmlNode;

// Angles are radians here.
struct EmitterConfig {
    struct Varied {
        double value = 0;
        double variance = 0;
    };

    struct Tint {
        double red = 1;
        double green = 1;
        double blue = 1;
        double alpha = 1;
    };

    // None unless the root is an `<emitter>`. Values out of range are brought into it.
    static std::optional<EmitterConfig> read(const XmlNode& root);

    BlendMode blend = BlendMode::Normal;
    std::size_t capacity = 100;  // live particles at most
    std::size_t burst = 0;       // born at once at each start
    double rate = 20;            // born a second
    Point area;
    Varied life = {1, 0};
    double fade_in = 0;
    Varied angle;
    Varied speed;
    double drag = 0;
    Point gravity;
    Varied rotation;
    Varied spin;
    double start_size = 16;
    double end_size = 16;
    double size_spread = 0;
    Tint start_color;
    Tint end_color;
};

}  // namespace apsis
