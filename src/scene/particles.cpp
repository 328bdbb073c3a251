#include "scene/particles.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/number.h"
#include "scene/scene.h"

namespace apsis {
namespace {

std::uint64_t nextSeed() {
    static Random seeds(1);
    return seeds.nextBits();
}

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
    emission_left_ = duration > 0 ? duration : 0;
    until_next_birth_ = 0;
    previous_emitter_ = emitter;
    burst_due_ = true;
    running_ = true;
    if (frame_listener_ == 0 && hasScene())
        frame_listener_ = scene().frame.connect(whileAlive(this, &ParticleSystem::advanceTime));
}

void ParticleSystem::stop(bool clear_particles) {
    emission_left_ = 0;
    burst_due_ = false;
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
    if (!running_ || !(seconds > 0)) return;
    for (Particle& particle : particles_) particle.age += seconds;
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    emitDuring(seconds);
    invalidate();

    if (isEmitting() || !particles_.empty()) return;
    leaveClock();
    const Ref self(this);
    completed.emit();
}

// Each particle is born at its own moment of the step, where the emitter then was. Otherwise a long step
// would show them in clumps, and a fast emitter in beads.
void ParticleSystem::emitDuring(double seconds) {
    if (std::exchange(burst_due_, false)) {
        for (std::size_t count = 0; count < config.burst; ++count) spawn(emitter, seconds);
    }
    const double emitting = std::min(seconds, emission_left_);
    if (config.rate > 0) {
        for (; until_next_birth_ < emitting; until_next_birth_ += 1 / config.rate) {
            const Point source =
                previous_emitter_ + (emitter - previous_emitter_) * (until_next_birth_ / seconds);
            spawn(source, seconds - until_next_birth_);
        }
        until_next_birth_ -= emitting;
    }
    emission_left_ -= emitting;
    previous_emitter_ = emitter;
}

void ParticleSystem::spawn(Point source, double age) {
    const double life = vary(config.life);
    if (age >= life || particles_.size() >= config.capacity) return;
    const double size = vary(1, config.size_spread);
    const double speed = vary(config.speed);
    particles_.push_back({
        .age = age,
        .life = life,
        .origin = {vary(source.x, config.area.x), vary(source.y, config.area.y)},
        .velocity = Point::polar(speed, vary(config.angle)),
        .rotation = vary(config.rotation),
        .spin = vary(config.spin),
        .start_size = config.start_size * size,
        .end_size = config.end_size * size,
    });
}

double ParticleSystem::vary(double value, double variance) {
    return value + variance * random_.between(-1, 1);
}

void ParticleSystem::validate() {
    clear();
    if (!texture_ || texture_->width() <= 0) return;
    for (const Particle& particle : particles_) addToBatch(particle);
}

void ParticleSystem::addToBatch(const Particle& particle) {
    const double age = particle.age;
    const double progress = age / particle.life;
    const double coasted = config.drag > 0 ? -std::expm1(-config.drag * age) / config.drag : age;
    const Point place = particle.origin + particle.velocity * coasted + config.gravity * (age * age / 2);
    const double scale = mix(particle.start_size, particle.end_size, progress) / texture_->width();
    const Matrix transform = Matrix::translation(-texture_->width() / 2, -texture_->height() / 2)
                                 .then(Matrix::scaling(scale, scale))
                                 .then(Matrix::rotation(particle.rotation + particle.spin * age))
                                 .then(Matrix::translation(place.x, place.y));

    const EmitterConfig::Tint& from = config.start_color;
    const EmitterConfig::Tint& to = config.end_color;
    const Color tint =
        makeColor(mixChannel(from.red, to.red, progress), mixChannel(from.green, to.green, progress),
                  mixChannel(from.blue, to.blue, progress));
    const double appeared = progress < config.fade_in ? progress / config.fade_in : 1;
    add(texture_, transform, tint, appeared * mix(from.alpha, to.alpha, progress));
}

}  // namespace apsis
