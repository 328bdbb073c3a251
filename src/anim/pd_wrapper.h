// Particle effects by name: a ".pex" emitter description and a texture make a system inside a sprite. A
// system removes itself when it has run out, and none outlives its sprite. Every function accepts a null
// system.
//
//     PDWrapper::startPE(PDWrapper::constructPE("block_hit", "plin_dot3", layer), hit.x, hit.y, 0.1);
#pragma once

#include <optional>
#include <string_view>

#include "base/ref.h"
#include "scene/particles.h"

namespace apsis {

class UISprite;

// The properties to set; the others stay. Angles are radians.
struct EmitterUpdate {
    std::optional<double> emitAngle;
    std::optional<double> emitAngleVariance;
    std::optional<double> emitterX;
    std::optional<double> emitterXVariance;
    std::optional<double> emitterY;
    std::optional<double> emitterYVariance;
    std::optional<double> endSize;
    std::optional<double> startSize;
};

// Added to the position and rotation of the sprite that an emitter follows.
struct EmitterOffset {
    double roff = 0;
    double xoff = 0;
    double yoff = 0;
};

class PDWrapper {
public:
    // An idle system on top of the target's children. The configuration is an embedded one or the full URL
    // of a preloaded one; when it or the texture is missing, the result is a warning and null.
    static Ref<ParticleSystem> constructPE(std::string_view config_id, std::string_view texture_id,
                                           const Ref<UISprite>& target);
    // Emits from a point of the target for a time.
    static void startPE(const Ref<ParticleSystem>& system, double x = 0, double y = 0,
                        double seconds = ParticleSystem::kEndless);
    static void updatePE(const Ref<ParticleSystem>& system, const EmitterUpdate& update);
    // Starts again, without end, as if it had already run for that many steps.
    static void fastForwardPE(const Ref<ParticleSystem>& system, int steps, double seconds_per_step);
    static void deletePE(Ref<ParticleSystem> system);

    // Keeps the emitter on a sprite whose parent shares the system's coordinates, and deletes it when that
    // sprite leaves the stage.
    static void followTo(const Ref<ParticleSystem>& system, const Ref<UISprite>& sprite, double period_ms,
                         const EmitterOffset& offset = {});
    // Deletes the systems that follow the sprite.
    static void followStop(const Ref<UISprite>& sprite);
};

}  // namespace apsis
