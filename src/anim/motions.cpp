// Decorations that move a sprite by a formula, a step at each run of one of its timers.
#include <cmath>
#include <cstdint>

#include "anim/effect_support.h"
#include "audio/host_specials.h"
#include "base/clock.h"
#include "core/mixins.h"
#include "core/time_util.h"

namespace apsis {
namespace {

using namespace effects;

constexpr double kFullTurn = 2 * kPi;

double tickMs() {
    return static_cast<double>(zunTimeUtil::getTickMs());
}

// Steps alternate between a jolt and the way back, so the sprite always ends where it began.
class Shake {
public:
    explicit Shake(const ShakeOptions& options)
        : options_(options), first_jolt_ms_(tickMs() + options.delay) {}

    static double endTime(const UISprite& sprite) {
        return sprite.anydata[BasicAnims::kShakeEndKey].numberOr(0);
    }

    bool operator()(UISprite& sprite) {
        if (const auto jolt = std::exchange(jolt_, std::nullopt)) {
            sprite.setPosition(sprite.position() - *jolt);
            return tickMs() > endTime(sprite);
        }
        if (tickMs() >= first_jolt_ms_ && !zunHostSpecials::isHostPaused()) {
            jolt_ = Point(drawInteger(options_.xoff_ft), drawInteger(options_.yoff_ft));
            sprite.setPosition(sprite.position() + *jolt_);
        }
        return false;
    }

private:
    ShakeOptions options_;
    double first_jolt_ms_;
    std::optional<Point> jolt_;
};

// A smooth path that never repeats: on each axis a sine times a cosine.
class Wander {
public:
    Wander(const std::optional<WanderCoefficients>& coefficients, Interval x_range, Interval y_range,
           double spherize = 0)
        : k_(coefficients ? *coefficients : drawCoefficients()),
          x_range_(x_range),
          y_range_(y_range),
          spherize_(spherize) {}

    Point at(double t) const {
        return {within(x_range_, wave(t * k_[0] + k_[1], t * k_[2] + k_[3])),
                within(y_range_, wave(t * k_[4] + k_[5], t * k_[6] + k_[7]))};
    }

    template <class Steer>
    void steer(const Steer& change_ranges) {
        if (change_ranges) change_ranges(x_range_, y_range_);
    }

    double sway(double t) const { return kFullTurn * wave(t * k_[2] + k_[1], t * k_[0] + k_[3]); }

private:
    static WanderCoefficients drawCoefficients() {
        WanderCoefficients coefficients;
        for (double& coefficient : coefficients) coefficient = drawReal({0.1, 1});
        return coefficients;
    }

    static double wave(double first, double second) {
        return zunNumberUtil::mathSin(first) * zunNumberUtil::mathCos(second);
    }

    double within(Interval range, double swing) const {
        const double pushed = swing * (1 + (1 - std::abs(swing)) * spherize_);
        return range.at((pushed + 1) / 2);
    }

    WanderCoefficients k_;
    Interval x_range_;
    Interval y_range_;
    double spherize_;
};

class Drift {
public:
    Drift(const UISprite& sprite, const SinflyOptions& options)
        : options_(options),
          by_velocity_(options.vx_ft),
          path_(options.koeffs, by_velocity_ ? options.vx_ft : options.ww_ft,
                by_velocity_ ? options.vy_ft : options.hh_ft, options.spherize),
          t_(options.time),
          glide_base_(by_velocity_ ? Point{orDefault(options.vx, 0), orDefault(options.vy, 0)}
                                   : sprite.position()) {}

    bool operator()(UISprite& sprite) {
        if (const auto flag = stopFlag(sprite, options_.auto_stopflag)) return *flag;
        path_.steer(options_.steer);
        const Point next = glideTo(path_.at(t_));
        t_ += orDefault(options_.speed, SinflyOptions().speed);
        sprite.setRotation(orientation(sprite, next));
        sprite.setPosition(by_velocity_ ? sprite.position() + next : next);
        return options_.onStep && options_.onStep(sprite);
    }

private:
    Point glideTo(Point on_path) const {
        const double elapsed = static_cast<double>(zunTimeUtil::getTimestampMs() - start_ms_) / kMsPerSecond;
        if (!(elapsed < options_.blend_time)) return on_path;
        const double progress = elapsed / options_.blend_time;
        Point base = glide_base_;
        if (const auto& push = options_.blend_dir)
            base = base +
                   Point{push->dx, push->dy} * (progress < push->fraction ? progress / push->fraction : 1);
        return base + (on_path - base) * progress;
    }

    double orientation(const UISprite& sprite, Point next) const {
        constexpr double kSpinPerPixel = 0.01;
        const double rotation = sprite.rotation();
        switch (options_.auto_orient) {
            case AutoOrient::Heading: return (rotation + (next - sprite.position()).angle()) / 2;
            case AutoOrient::Spin: return rotation + (std::abs(next.x) + std::abs(next.y)) * kSpinPerPixel;
            case AutoOrient::Sway: return path_.sway(t_);
            case AutoOrient::None: break;
        }
        return rotation;
    }

    SinflyOptions options_;
    bool by_velocity_;
    Wander path_;
    double t_;
    Point glide_base_;
    std::int64_t start_ms_ = zunTimeUtil::getTimestampMs();
};

struct Orbit {
    static constexpr int kStepsPerSecond = 30;
    static constexpr int kStepMs = static_cast<int>(kMsPerSecond / kStepsPerSecond);

    bool operator()(UISprite& sprite) const {
        const std::int64_t time_ms = zunTimeUtil::getTimestampMs() + options.ttl_shift * kMsPerSecond;
        const double phase =
            period_ms == 0 ? 0 : static_cast<double>(time_ms % period_ms) / static_cast<double>(period_ms);
        const double angle = kFullTurn * phase;
        const double depth = (std::sin(angle) + 1) / 2;
        sprite.setAlpha(options.alpha_minmax.at(depth));
        sprite.setScale(options.size_minmax.at(depth));
        sprite.setPosition(center.x + std::cos(angle) * radius_x, center.y + std::sin(angle) * radius_y);
        return false;
    }

    Point center;
    int radius_x;
    int radius_y;
    std::int64_t period_ms;
    OrbitOptions options;
};

class Chase {
public:
    Chase(UISprite& target, const FollowOptions& options)
        : target_(&target), options_(options), t_(options.time) {
        if (const auto& box = options.sinflow_wh; options.sinflow)
            wobble_.emplace(options.sinflow_koeffs, Interval{box[0], box[1]}, Interval{box[2], box[3]});
    }

    bool operator()(UISprite& sprite) {
        t_ += options_.sinflow_speed;
        const Ref<UISprite> target = target_.lock();
        if (target && target->stage() && !stopFlag(*target, options_.auto_stopflag).has_value()) {
            const Point aim = target->position() + (wobble_ ? wobble_->at(t_) : Point{});
            velocity_ = (aim - sprite.position()) * options_.fracstep;
        } else if (!give_up_ms_) {
            give_up_ms_ = tickMs() + kCoastMs;
        }

        if (give_up_ms_ && tickMs() > *give_up_ms_) {
            BasicAnims::unchildByAlpha(&sprite);
            return true;
        }
        sprite.setPosition(sprite.position() + velocity_);
        if (target && options_.rotation_offset)
            sprite.setRotation(target->rotation() + *options_.rotation_offset);
        return false;
    }

private:
    static constexpr double kCoastMs = kMsPerSecond;

    Weak<UISprite> target_;
    FollowOptions options_;
    std::optional<Wander> wobble_;
    double t_;
    Point velocity_;
    std::optional<double> give_up_ms_;
};

}  // namespace

void BasicAnims::decorateWithShake(Ref<UISprite> sprite, double maxtime_ms, const ShakeOptions& options) {
    if (!sprite || (!options.forced && tickMs() < Shake::endTime(*sprite))) return;
    sprite->anydata.set(kShakeEndKey, tickMs() + maxtime_ms);
    runSteps(*sprite, "animshake", options.timestep, Shake(options));
}

void BasicAnims::decorateWithSinfly(Ref<UISprite> sprite, const SinflyOptions& options) {
    if (!sprite || !sprite->stage()) {
        zunMixins::WARN(std::string("decorateWithSinfly skipped: ") + (sprite ? "no stage" : "no target"));
        return;
    }
    runSteps(*sprite, "ba_decwithsin", options.step_ms, Drift(*sprite, options));
}

void BasicAnims::decorateWithSolOrbit(Ref<UISprite> sprite, int ttl_sec, int max_ww, int max_hh,
                                      const OrbitOptions& options) {
    if (!sprite) return;
    const Orbit orbit = {sprite->position(), max_ww, max_hh, ttl_sec * kMsPerSecond, options};
    orbit(*sprite);
    runSteps(*sprite, "solorbit", Orbit::kStepMs, orbit);
}

void BasicAnims::decorateWithFollow(Ref<UISprite> sprite, Ref<UISprite> target,
                                    const FollowOptions& options) {
    if (sprite && target) runSteps(*sprite, "ba_follow", options.timestep, Chase(*target, options));
}

}  // namespace apsis
