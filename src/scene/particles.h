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

    // Emits for that many seconds, or for the description's duration when that is shorter.
    void start(double duration = kEndless);
    // Particles that are not cleared live out their lives, and the system then completes.
    void stop(bool clear_particles = false);
    // Steps of any length give much the same spread of particles, so a few long ones can run far ahead.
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
    struct Particle {
        double age;
        double life;
        Point origin;  // where the emitter was at its birth
        // Gravity: where it is, and how it moves.
        Point place;
        Point velocity;
        double radial_acceleration;
        double tangential_acceleration;
        // Radial: where it stands around its origin, and how that changes a second.
        double angle;
        double radius;
        double turn;
        double radius_change;
        double start_size;
        double end_size;
        double start_rotation;
        double end_rotation;
        EmitterConfig::Tint start_color;
        EmitterConfig::Tint end_color;
    };

    void emitDuring(double seconds);
    void spawn(Point source, double age);
    void move(Particle& particle, double seconds) const;
    Point placeOf(const Particle& particle) const;
    void addToBatch(const Particle& particle);
    double vary(double value, double variance);
    double vary(EmitterConfig::Varied varied) { return vary(varied.value, varied.variance); }
    EmitterConfig::Tint vary(const EmitterConfig::VariedTint& tint);
    void leaveClock();

    Ref<Texture> texture_;
    std::vector<Particle> particles_;
    // Its own, so that how many particles are shown never changes the game's draws.
    Random random_;
    Point previous_emitter_;
    double emission_left_ = 0;
    double until_next_birth_ = 0;
    bool running_ = false;
    ListenerId frame_listener_ = 0;
};

}  // namespace apsis
