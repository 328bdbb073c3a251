// The description of a particle emitter in the ".pex" XML that particle designer tools write: a root
// `<particleEmitterConfig>` whose elements carry their values in attributes (`value`, `x` and `y`, or `red`,
// `green`, `blue` and `alpha` as shares from 0 to 1). A missing element is 0, and a variance is the most that
// a particle differs from the value either way.
//
//     <particleEmitterConfig>
//       <emitterType value="0"/>                   0 gravity: particles fly off and are pushed about;
//                                                  1 radial: they circle the emitter at a shrinking radius
//       <maxParticles value="100"/>                also the birth rate: as many as live at once, a lifespan
//       <particleLifeSpan value="1"/>  <particleLifespanVariance value="0"/>     seconds; a lifespan of 0
//                                                  lives by the variance alone, anything from 0 up to it
//       <duration value="-1"/>                     seconds of emission when a start names none; 0 or less is
//                                                  without end
//       <sourcePositionVariance x="0" y="0"/>      half the size of the box in which particles are born
//       <angle value="0"/>  <angleVariance value="0"/>     degrees, counterclockwise from the right
//       <startParticleSize value="16"/>  <startParticleSizeVariance value="0"/>    widths
//       <finishParticleSize value="16"/>  <FinishParticleSizeVariance value="0"/>
//       <rotationStart value="0"/>  <rotationStartVariance/>  <rotationEnd/>  <rotationEndVariance/> degrees
//       <startColor red="1" green="1" blue="1" alpha="1"/>  <startColorVariance .../>
//       <finishColor .../>  <finishColorVariance .../>
//       <blendFuncSource value="770"/>  <blendFuncDestination value="771"/>     GL blend factors
//       gravity:  <speed value="0"/>  <speedVariance/>  <gravity x="0" y="0"/>
//                 <radialAcceleration value="0"/>  <radialAccelVariance/>       away from where it was born
//                 <tangentialAcceleration value="0"/>  <tangentialAccelVariance/>  counterclockwise around it
//       radial:   <maxRadius value="0"/>  <maxRadiusVariance/>  <minRadius/>  <minRadiusVariance/>
//                 <rotatePerSecond value="0"/>  <rotatePerSecondVariance/>     degrees, counterclockwise
//     </particleEmitterConfig>
//
// The format's y axis points up, the screen's down: reading turns the angles, the gravity and the turning
// senses over, so that everything here is in screen terms, with angles in radians clockwise from the right.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>

#include "base/geometry.h"
#include "scene/blend_mode.h"

namespace apsis {

class XmlNode;

struct EmitterConfig {
    enum class Kind { Gravity, Radial };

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

    struct VariedTint {
        Tint value;
        Tint variance = {0, 0, 0, 0};
    };

    // None unless the root is a `<particleEmitterConfig>`. Values out of range are brought into it.
    static std::optional<EmitterConfig> read(const XmlNode& root);

    // Stories bring their own emitters, so a file must not be able to ask for any amount of work.
    static constexpr double kMaxRate = 10'000;

    // Born a second: a full crowd renews itself once a lifespan.
    double rate() const { return life.value > 0 ? std::min(capacity / life.value, kMaxRate) : 0; }

    Kind kind = Kind::Gravity;
    BlendMode blend = BlendMode::Normal;
    std::size_t capacity = 100;  // live particles at most
    double duration = -1;  // what a start without a duration of its own emits for; negative: without end
    Point area;
    Varied life = {1, 0};
    Varied angle;
    Varied start_size = {16, 0};
    Varied end_size = {16, 0};
    Varied start_rotation;
    Varied end_rotation;
    VariedTint start_color;
    VariedTint end_color;

    // Gravity.
    Varied speed;
    Point gravity;
    Varied radial_acceleration;
    Varied tangential_acceleration;

    // Radial.
    Varied max_radius;
    Varied min_radius;
    Varied rotate_per_second;
};

}  // namespace apsis
