/*
 * Simulates an emitter's particles and turns them into a batch of textured quads. Starting hooks
 * advanceTime to the scene's frame signal; each call ages the particles, drops the dead, moves the
 * rest and adds the newborn, and validate later rebuilds the batch from what is left. Once
 * emission is over and no particle remains, the system leaves the clock and then signals
 * completion.
 */
#include "scene/particles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/number.h"
#include "scene/scene.h"

namespace apsis {
namespace {

// One shared generator gives each system a seed of its own, handed out in the order of their
// creation.
std::uint64_t nextSeed() {
    static Random seeds(1);
    return seeds.nextBits();
}

// Motion is summed in steps no longer than a frame, and a long pause is taken in this many at the most.
constexpr double kLongestStep = 1.0 / 60;
// Enough for 10 seconds at full precision. A pause of 20 seconds is still 600 steps, each 1/30
// second long.
constexpr int kMostSteps = 600;

int mixChannel(double from, double to, double fraction) {
    return toInt(255 * mix(from, to, fraction) + 0.5);
}

}  // namespace

ParticleSystem::ParticleSystem(const EmitterConfig& emitter_config, Ref<Texture> texture)
    : config(emitter_config), texture_(std::move(texture)), random_(nextSeed()) {
    setTouchable(false);
    setBlendMode(config.blend);
    particles_.reserve(config.capacity);
}

ParticleSystem::~ParticleSystem() {
    leaveClock();
}

void ParticleSystem::start(double duration) {
    if (isDisposed()) return;
    if (config.duration >= 0) duration = std::min(duration, config.duration);
    emission_left_ = duration > 0 ? duration : 0;
    // The first birth falls at the very start of the next step, and resetting the previous
    // position keeps the trail from reaching back to where the emitter stood before.
    until_next_birth_ = 0;
    previous_emitter_ = emitter;
    running_ = true;
    // Without a scene the system still counts as running, and advanceTime can be called by hand.
    if (frame_listener_ == 0 && hasScene())
        frame_listener_ = scene().frame.connect(whileAlive(this, &ParticleSystem::advanceTime));
}

// Clearing ends the run at once without emitting completed. Otherwise advanceTime carries on until
// the last particle dies.
void ParticleSystem::stop(bool clear_particles) {
    emission_left_ = 0;
    if (!clear_particles) return;
    particles_.clear();
    leaveClock();
    invalidate();
}

void ParticleSystem::dispose() {
    stop(true);
    completed.clear();
    texture_ = nullptr;
    MeshBatch::dispose();
}

void ParticleSystem::leaveClock() {
    running_ = false;
    if (frame_listener_ != 0 && hasScene()) scene().frame.disconnect(frame_listener_);
    frame_listener_ = 0;
}

void ParticleSystem::advanceTime(double seconds) {
    // Written this way round so that NaN is turned away too.
    if (!running_ || !(seconds > 0)) return;
    for (Particle& particle : particles_) particle.age += seconds;
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    for (Particle& particle : particles_) move(particle, seconds);
    // Births come after the move because spawn already carries a newborn to the end of the step;
    // moving it again would put it too far on.
    emitDuring(seconds);
    invalidate();

    if (isEmitting() || !particles_.empty()) return;
    // The clock is left first so that a listener may call start again. The extra reference keeps
    // this object alive if a listener lets go of the last other one.
    leaveClock();
    const Ref self(this);
    completed.emit();
}

// Each particle is born at its own moment of the step, where the emitter then was. Otherwise a long step
// would show them in clumps, and a fast emitter in beads.
void ParticleSystem::emitDuring(double seconds) {
    const double emitting = std::min(seconds, emission_left_);
    if (const double rate = config.rate(); rate > 0) {
        // The time to the next birth counts from the start of the step and carries over. At 100 a
        // second, a step of 0.025 has births at 0, 0.01 and 0.02, with ages 0.025, 0.015 and 0.005
        // at its end, and leaves 0.005 to wait.
        for (; until_next_birth_ < emitting; until_next_birth_ += 1 / rate) {
            const Point source =
                previous_emitter_ + (emitter - previous_emitter_) * (until_next_birth_ / seconds);
            spawn(source, seconds - until_next_birth_);
        }
        until_next_birth_ -= emitting;
    }
    // A step is far too small to change kEndless in a double, so endless emission never runs down.
    emission_left_ -= emitting;
    previous_emitter_ = emitter;
}

void ParticleSystem::spawn(Point source, double age) {
    const double life = vary(config.life);
    // A birth into a full system is dropped, not put off. Since age is above 0 here, passing this
    // test also makes life positive, so dividing by it below is sound.
    if (age >= life || particles_.size() >= config.capacity) return;
    const double start_radius = std::max(vary(config.max_radius), 0.0);
    const double end_radius = std::max(vary(config.min_radius), 0.0);
    Particle& particle = particles_.emplace_back(Particle{
        .age = age,
        .life = life,
        .origin = source,
        .place = {vary(source.x, config.area.x), vary(source.y, config.area.y)},
        .velocity = {},
        .radial_acceleration = vary(config.radial_acceleration),
        .tangential_acceleration = vary(config.tangential_acceleration),
        .angle = vary(config.angle),
        .radius = start_radius,
        .turn = vary(config.rotate_per_second),
        .radius_change = (end_radius - start_radius) / life,
        .start_size = std::max(vary(config.start_size), 0.0),
        .end_size = std::max(vary(config.end_size), 0.0),
        .start_rotation = vary(config.start_rotation),
        .end_rotation = vary(config.end_rotation),
        .start_color = vary(config.start_color),
        .end_color = vary(config.end_color),
    });
    // Uses the angle already drawn for this particle, so that its heading and its stored angle
    // agree.
    particle.velocity = Point::polar(vary(config.speed), particle.angle);
    move(particle, age);
}

// Gravity pulls, and the particle is pushed away from where it was born and around it. A radial particle
// only circles its origin.
void ParticleSystem::move(Particle& particle, double seconds) const {
    const int steps = std::clamp(toInt(std::ceil(seconds / kLongestStep)), 1, kMostSteps);
    const double step = seconds / steps;
    for (int i = 0; i < steps; ++i) {
        if (config.kind == EmitterConfig::Kind::Radial) {
            particle.angle += particle.turn * step;
            particle.radius = std::max(particle.radius + particle.radius_change * step, 0.0);
            continue;
        }
        const Point away = particle.place - particle.origin;
        const double distance = away.length();
        // A particle still on its origin has no outward direction; the zero vector avoids dividing
        // by 0 and leaves gravity alone to act.
        const Point radial = distance > 0 ? away / distance : Point();
        const Point around(radial.y, -radial.x);  // counterclockwise on the screen
        const Point acceleration = config.gravity + radial * particle.radial_acceleration +
                                   around * particle.tangential_acceleration;
        // Half the step's gain in speed goes into the distance, so place must be updated before
        // velocity: from speed 10 with acceleration 100, a step of 0.01 covers 0.105 and ends at
        // speed 11.
        particle.place += (particle.velocity + acceleration * (step / 2)) * step;
        particle.velocity += acceleration * step;
    }
}

Point ParticleSystem::placeOf(const Particle& particle) const {
    if (config.kind == EmitterConfig::Kind::Gravity) return particle.place;
    return particle.origin - Point::polar(particle.radius, particle.angle);
}

double ParticleSystem::vary(double value, double variance) {
    // A size of 16 with variance 4 falls between 12 and 20. Nothing is clamped here, so callers
    // hold the result in range where they need to.
    return value + variance * random_.between(-1, 1);
}

EmitterConfig::Tint ParticleSystem::vary(const EmitterConfig::VariedTint& tint) {
    const auto share = [&](double value, double variance) {
        return std::clamp(vary(value, variance), 0.0, 1.0);
    };
    return {share(tint.value.red, tint.variance.red), share(tint.value.green, tint.variance.green),
            share(tint.value.blue, tint.variance.blue), share(tint.value.alpha, tint.variance.alpha)};
}

void ParticleSystem::validate() {
    clear();
    // addToBatch divides by the width, so it must be above 0.
    if (!texture_ || texture_->width() <= 0) return;
    for (const Particle& particle : particles_) addToBatch(particle);
}

void ParticleSystem::addToBatch(const Particle& particle) {
    const double progress = particle.age / particle.life;
    const Point place = placeOf(particle);
    // Sizes are widths: 32 on a texture 64 wide gives a scale of 0.5, used for the height as well
    // to keep the proportions.
    const double scale = mix(particle.start_size, particle.end_size, progress) / texture_->width();
    // The centre goes to the origin first, so that scaling and rotation turn about it; the
    // particle's place must come last.
    const Matrix transform =
        Matrix::translation(-texture_->width() / 2, -texture_->height() / 2)
            .then(Matrix::scaling(scale, scale))
            .then(Matrix::rotation(mix(particle.start_rotation, particle.end_rotation, progress)))
            .then(Matrix::translation(place.x, place.y));

    const EmitterConfig::Tint& from = particle.start_color;
    const EmitterConfig::Tint& to = particle.end_color;
    const Color tint =
        makeColor(mixChannel(from.red, to.red, progress), mixChannel(from.green, to.green, progress),
                  mixChannel(from.blue, to.blue, progress));
    add(texture_, transform, tint, mix(from.alpha, to.alpha, progress));
}

}  // namespace apsis
