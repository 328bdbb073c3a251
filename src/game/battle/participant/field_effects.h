// Short-lived pictures and bursts on the battlefield: blasts, the flashes of hits, shields and deaths, and
// the figures that rise from a capsule.
#pragma once

#include <string_view>

#include "display/sprite.h"
#include "ui/hint_options.h"

namespace apsis {

class MainBattle;
class ParticleSystem;

enum class Blast {
    kParticles,
    kPicture,  // Stays until the end of the turn.
};

// `size` is in pixels. Gives the particles, if it started any.
Ref<ParticleSystem> animateBulletBoom(MainBattle& field, Point at, double size, Blast mode);

// A picture that fades in and out again. Times are seconds.
struct Flash {
    enum Mode {
        kGrowing,      // Turns and grows; a scale of 0 or less stands for a fixed one of that size.
        kHeld,         // Stays for `fall_off`, and then fades as fast as it came.
        kHeldTurning,  // The same, turning.
    };

    std::string_view picture;  // A key of the battle picture map.
    double scale = 1;
    double rise = 0.1;
    double fall_off = 0.1;
    double delay = 0;
    Mode mode = kGrowing;
};

Ref<UISprite> showFldTrifEff(const Ref<UISprite>& parent, Point at, const Flash& flash);

// How a figure with its icon rises from a capsule: small, above its middle, and with `falls` tumbling down.
FlyoffOptions capsuleFlyoff(Value color, bool falls, double delay = 0);

}  // namespace apsis
