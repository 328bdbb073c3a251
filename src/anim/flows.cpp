// The emitter that leaves a trail or fountain of animated pictures behind a sprite.
#include <cstdint>

#include "anim/effect_support.h"
#include "audio/host_specials.h"
#include "base/clock.h"
#include "core/array_util.h"
#include "core/time_util.h"

namespace apsis {
namespace {

using namespace effects;

// Shared by all the emitters and particle sets of a sprite.
struct FlowThrottle {
    // The first check only starts the wait.
    bool pass(int gap_ms) {
        const std::int64_t now = zunTimeUtil::getTickMs();
        if (deadline_ms && now <= *deadline_ms) return false;
        return std::exchange(deadline_ms, now + gap_ms).has_value();
    }

    std::optional<std::int64_t> deadline_ms;
};

class Flow {
public:
    Flow(const Ref<UISprite>& sprite, std::vector<ParticleSet> sets, const FlowsOptions& options)
        : layer_(options.partikle_layer ? options.partikle_layer : sprite),
          sets_(std::move(sets)),
          options_(options) {
        options_.partikle_layer = nullptr;  // The layer usually owns the sprite, and so this emitter.
    }

    bool operator()(UISprite& sprite) {
        if (zunHostSpecials::isHostPaused()) return false;
        const Ref<UISprite> layer = layer_.lock();
        if (!layer || isOver(sprite)) return true;

        for (int attempt = 0; attempt < options_.timestep_partikles; ++attempt) {
            const ParticleSet set = zunArrayUtil::randomArrayItem(sets_);
            if (!isDue(sprite, set)) continue;
            const Point point = birthplace(sprite, *layer, set);
            const Point step = point - last_point_;
            if (has_stepped_ && step.length() < options_.auto_mindist) continue;
            if (attempt == 0) last_point_ = point;
            // The trail has no direction until it has two points.
            if (options_.auto_orient && !std::exchange(has_direction_, true)) break;
            emit(*layer, set, point, options_.auto_orient ? step.angle() : 0);
        }
        has_stepped_ = true;
        return false;
    }

private:
    bool isOver(const UISprite& sprite) const {
        const auto& limit = options_.timelimit_ms;
        return (limit && zunTimeUtil::getTickMs() - start_ms_ > *limit) ||
               stopFlag(sprite, options_.auto_stopflag).has_value();
    }

    static bool isDue(UISprite& sprite, const ParticleSet& set) {
        const int gap_ms = drawInteger(set.interval_ft);
        if (gap_ms != 0 && !sprite.attachment<FlowThrottle>().pass(gap_ms)) return false;
        return !set.prob || drawInteger({0, 100}) <= *set.prob;
    }

    Point birthplace(const UISprite& sprite, const UISprite& layer, const ParticleSet& set) const {
        const Rect box = sprite.boundsIn(&layer);
        const double x = set.x_ft ? drawInteger(set.x_ft) : box.x + box.width * options_.partikle_whrel.x;
        const double y = set.y_ft ? drawInteger(set.y_ft) : box.y + box.height * options_.partikle_whrel.y;
        return {x + drawInteger(set.xoff_ft), y + drawInteger(set.yoff_ft)};
    }

    void emit(UISprite& layer, const ParticleSet& set, Point point, double heading) const {
        const Ref<UISprite> particle = centeredPicture(set.respic);
        if (!particle) return;
        particle->setPosition(point);
        particle->setRotation(set.rot_ft ? drawReal(set.rot_ft) : heading);
        particle->setAlpha(orDefault(set.max_alpha, 1));
        layer.addChild(particle);
        const int lifetime_ms = set.lifetime_ft ? drawInteger(set.lifetime_ft) : options_.partikle_lifetime;
        if (lifetime_ms > 0) animate(*particle, set, lifetime_ms / static_cast<double>(kMsPerSecond));
    }

    void animate(UISprite& particle, const ParticleSet& set, double life) const {
        const auto animation = newAnimation();
        animation->fpsLimit = options_.fps_limit;
        // At a low frame rate a fade-in would only be seen as a late start.
        if (options_.fps_limit == 0) animation->addPoint(PROPERTY_ALPHA, 0, 0);
        const double peak = particle.alpha();
        animation->addTrack(PROPERTY_ALPHA, {{0.2 * life, peak}, {0.8 * life, peak}, {life, 0}});
        if (const int travel = drawInteger(set.xdist_ft))
            addChange(*animation, PROPERTY_X_REL, {0, travel}, {life});
        if (const int travel = drawInteger(set.ydist_ft))
            addChange(*animation, PROPERTY_Y_REL, {0, travel}, {life});
        if (const Interval scale = {drawReal(set.scale_ft1), drawReal(set.scale_ft2)};
            scale.from != 0 && scale.to != 0)
            addChange(*animation, PROPERTY_SCALE, scale, {life});
        animation->addSelfdestruction(PROPERTY_ALPHA).playOn(&particle);
    }

    Weak<UISprite> layer_;
    std::vector<ParticleSet> sets_;
    FlowsOptions options_;
    std::int64_t start_ms_ = zunTimeUtil::getTickMs();
    Point last_point_;
    bool has_stepped_ = false;
    bool has_direction_ = false;
};

}  // namespace

void BasicAnims::decorateWithFlows(Ref<UISprite> sprite, std::vector<ParticleSet> sets,
                                   const FlowsOptions& options) {
    if (!sprite || sets.empty()) return;
    runSteps(*sprite, "animflows", options.timestep, Flow(sprite, std::move(sets), options));
}

}  // namespace apsis
