// A particle emitter and its particles, drawn as one batch. It runs on the scene's clock from `start` until
// its last particle has died. Particles live in the node's own space, so moving `emitter` leaves a trail.
#pragma once

#include <limits>
#include <vector>

#include "base/random.h"
#include "scene/mesh_batch.h"
#include "scene/particles_config.h"

namespace apsis {

class ParticleSystem final : public MeshBatch {
public:
    static constexpr double kEndless = std::numeric_limits<double>::max();

    ParticleSystem(const EmitterConfig& emitter_config, Ref<Texture> texture);
    ~ParticleSystem() override;

    // Emits for that many seconds.
    void start(double duration = kEndless);
    // Particles that are not cleared live out their lives, and the system then completes.
    void stop(bool clear_particles = false);
    // Steps of any length give the same spread of particles, so a few long ones can run far ahead.
    void advanceTime(double seconds);

    bool isEmitting() const { return emission_left_ > 0; }
    int numParticles() const { return static_cast<int>(particles_.size()); }

    void dispose() override;

    // Both may be changed at any time. Area, angle and sizes then apply to new particles only.
    EmitterConfig config;
    Point emitter;

    // Emission is over and the last particle has died.
    Signal<> completed;

protected:
    // None, so that flying particles never change the measured size of a parent.
    std::optional<Rect> contentBounds() const override { return std::nullopt; }
    void validate() override;

private:
    // Only `age` changes; everything else about a particle follows from it.
    struct Particle {
        double age;
        double life;
        Point origin;
        Point velocity;
        double rotation;
        double spin;
        double start_size;
        double end_size;
    };

    void emitDuring(double seconds);
    void spawn(Point source, double age);
    void addToBatch(const Particle& particle);
    double vary(double value, double variance);
    double vary(EmitterConfig::Varied varied) { return vary(varied.value, varied.variance); }
    void leaveClock();

    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    // Its own, so that how many particles are shown never changes the game's draws.
    Random random_;
    Point previous_emitter_;
    double emission_left_ = 0;
    double until_next_birth_ = 0;
    bool burst_due_ = false;
    bool running_ = false;
    ListenerId frame_listener_ = 0;
};

}  // namespace apsis
