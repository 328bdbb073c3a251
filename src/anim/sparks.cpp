// The glint across a button, the burst from a box's edges and the stream between two points.
#include <algorithm>
#include <cstdint>

#include "anim/effect_support.h"
#include "audio/host_specials.h"
#include "base/clock.h"
#include "core/array_util.h"
#include "core/functor.h"
#include "core/time_util.h"

namespace apsis {
namespace {

using namespace effects;

// Hangs a fresh picture on the sprite at each step and lets a timeline carry it across. A step
// that falls into a host pause is skipped, not made up later.
struct Glint {
    bool operator()(UISprite& sprite) const {
        if (zunHostSpecials::isHostPaused()) return false;
        const Ref<UISprite> glint = centeredPicture(picture);
        if (!glint) return true;
        glint->setBlendMode(BlendMode::Screen);
        glint->setScaleY(scale_y);
        glint->setY(y);
        sprite.addChild(glint);
        // The marker goes to the alpha track, the first to reach `time`, and removes the glint
        // there. With time 2 and alpha 0.5 the glint fades in until 0.2, holds until 1.8 and is
        // gone at 2.
        newAnimation()
            ->addTrack(PROPERTY_ALPHA, {{0, 0}, {0.1 * time, alpha}, {0.9 * time, alpha}, {time, 0}})
            .addTrack(PROPERTY_X_REL, {{0, sweep.from}, {time, sweep.to}})
            .addSelfdestruction()
            .playOn(glint);
        return false;
    }

    std::string picture;
    double time;
    double alpha;
    Interval sweep;
    int y;
    double scale_y;
};

bool tossCoin() {
    return zunNumberUtil::randomFloat() < 0.5;
}

// The first toss picks the upright or the level edges, the second one edge of that pair. So each
// edge gets a quarter of the points whatever its length, and a short edge is covered more densely.
Point drawPointOnBorder(const Rect& box) {
    const Interval across = {box.left(), box.right()};
    const Interval down = {box.top(), box.bottom()};
    if (tossCoin()) return Point(tossCoin() ? across.from : across.to, drawInteger(down));
    return Point(drawInteger(across), tossCoin() ? down.from : down.to);
}

// Each call emits `density` sparks from start_ms until 200 ms later, both ends included. Before
// start_ms the elapsed time is negative, so a call emits nothing and returns false, which is how
// the delay passes.
struct BorderBurst {
    static constexpr int kDurationMs = 200;

    bool operator()() const {
        const std::int64_t elapsed_ms = zunTimeUtil::getTickMs() - start_ms;
        const Ref<UISprite> source = sprite.lock();
        if (elapsed_ms > kDurationMs || !source) return true;
        for (int count = 0; elapsed_ms >= 0 && count < options.density; ++count) emit(*source);
        return false;
    }

    void emit(UISprite& source) const {
        Node* layer = options.onparent ? source.parent() : &source;
        const Ref<UISprite> spark = layer ? centeredPicture(picture) : nullptr;
        if (!spark) return;
        const Point point = drawPointOnBorder(box);
        spark->setPosition(options.onparent ? point + source.position() : point);
        layer->addChildAt(spark, options.ontop ? layer->numChildren() : 0);

        // The true middle only for a box at the origin; the look of other boxes was tuned with this one.
        const Point middle = {(box.x + box.width) / 2, (box.y + box.height) / 2};
        // Sparks move away from the middle, faster the farther out, with a drift drawn for each
        // axis. For a middle of (50, 20), a point at (100, 10) and a factor of 0.5 the travel is
        // (25, -5) plus drift.
        const Point travel =
            (point - middle) * options.spd_mul + Point{drawReal(options.spd_add), drawReal(options.spd_add)};
        BasicAnims::unchildByPopInto(
            spark, travel.x, travel.y,
            {.fade_off = 1, .fps_limit = options.fps_limit, .time = options.spark_ttl});
    }

    // Weak, so that a pending burst does not keep the sprite alive; once the sprite is gone, the
    // next call returns true.
    Weak<UISprite> sprite;
    std::string picture;
    Rect box;
    std::int64_t start_ms;
    BorderFlowsOptions options;
};

class Transfer {
public:
    // Without a given time the flight lasts the length of the reach times the factor, but at least
    // 0.4 s: at 0.001 a reach of (300, 400) takes 0.5 s and one of (100, 0) takes 0.4 s.
    Transfer(Point origin, Point reach, std::vector<std::string> pictures, const TransferOptions& options)
        : origin_(origin),
          reach_(reach),
          pictures_(std::move(pictures)),
          options_(options),
          flight_time_(
              options.time.value_or(std::max(kShortestFlight, reach.length() * options.dist_factor))) {}

    bool operator()(UISprite& sprite) {
        if (zunHostSpecials::isHostPaused()) return false;
        emit(sprite);
        // A particle whose picture is missing counts too, a paused call does not. The count is
        // compared after it is raised, so a maximum of 3 is met by the third call and 0 by none.
        return ++emitted_ == options_.max_partikles;
    }

private:
    static constexpr double kShortestFlight = 0.4;
    static constexpr double kFlownShare = 0.9;
    static constexpr int kScatter = 15;
    static constexpr int kSwingRadius = 50;

    static Point drawAround(Point point, int distance) {
        return {point.x + drawInteger({-distance, distance}), point.y + drawInteger({-distance, distance})};
    }

    void emit(UISprite& sprite) const {
        // Off the pivot, so that turning the particle swings the picture around its course.
        const Ref<UISprite> particle =
            centeredPicture(zunArrayUtil::randomArrayItem(pictures_), drawAround({}, kSwingRadius));
        if (!particle) return;
        // Outward particles start near the origin and cover nine tenths of the reach. Inward ones
        // start at that far end and take the same way back: from origin (10, 10) with a way of
        // (90, 0) they go from (100, 10) to (10, 10).
        const Point way = drawAround(reach_, kScatter) * kFlownShare;
        const bool inward = options_.dir > 0;
        const Point start = inward ? origin_ + way : drawAround(origin_, kScatter);
        // The position must be set before the tracks start, because relative tracks take it as
        // their base at that moment.
        particle->setPosition(toInt(start.x), toInt(start.y));
        sprite.addChild(particle);
        animate(*particle, inward ? -way : way);
    }

    // With a flight time of 1 the particle stays put for 0.2 s while it grows, reaches full scale
    // at 0.4 and shrinks to a fifth of that by the end.
    void animate(UISprite& particle, Point travel) const {
        const double time = flight_time_;
        const double scale = options_.scale;
        zunTimelineAnimation::create()
            ->addTrack(PROPERTY_ALPHA, {{0, 1}, {0.9 * time, 1}, {time, 0.4}})
            .addTrack(PROPERTY_R, {{0, 0}, {time, drawReal({4, 8})}})
            .addTrack(PROPERTY_X_REL, {{0, 0}, {0.2 * time, 0}, {time, travel.x}})
            .addTrack(PROPERTY_Y_REL, {{0, 0}, {0.2 * time, 0}, {time, travel.y}})
            .addTrack(PROPERTY_SCALE,
                      {{0, 0.1}, {0.1 * time, 0.2 * scale}, {0.4 * time, scale}, {time, 0.2 * scale}})
            .addSelfdestruction()
            .playOn(&particle);
    }

    Point origin_;
    Point reach_;
    std::vector<std::string> pictures_;
    TransferOptions options_;
    double flight_time_;
    int emitted_ = 0;
};

}  // namespace

void BasicAnims::decorateWithBlendHighlight(Ref<UISprite> sprite, GlintOptions& options) {
    const Ref<UISprite> sample = sprite ? centeredPicture(options.refpic) : nullptr;
    if (!sample) return;
    const GlintOptions defaults;
    const double width = sprite->ww();
    const double half = sample->width() / 2;
    // The range comes in as fractions of the width and is left in the caller's options as pixels:
    // 0 to 1 on a sprite 200 wide with a picture 40 wide becomes 20 to 180. Options that are used
    // again need fractions again.
    options.range = {width * options.range.from + half, width * options.range.to - half};
    Glint glint = {
        .picture = options.refpic,
        .time = orDefault(options.time, defaults.time),
        .alpha = orDefault(options.alpha, defaults.alpha),
        .sweep = {options.range.from + half, options.range.to},
        .y = sprite->hh() / 2,
        .scale_y = sprite->hh() / sample->height(),
    };
    runSteps(*sprite, "ba_decwithblnd", orDefault(options.delay, defaults.delay) * kMsPerSecond,
             std::move(glint));
}

void BasicAnims::decorateWithBorderFlows(Ref<UISprite> sprite, std::string_view spark, double delay_sec,
                                         const BorderFlowsOptions& options) {
    if (!sprite) return;
    BorderBurst burst = {
        .sprite = sprite,
        .picture = std::string(spark),
        .box = options.bounds.value_or(Rect(0, 0, sprite->ww(), sprite->hh())),
        .start_ms = zunTimeUtil::getTickMs() + toInt(delay_sec * kMsPerSecond),
        .options = options,
    };
    zunFunctor::pingCall_tf("border_sparks", options.timestep, std::move(burst));
}

void BasicAnims::decorateWithPartikleTransfer(Ref<UISprite> sprite, int at_x, int at_y, int local_xr,
                                              int local_yr, std::vector<std::string> pictures,
                                              const TransferOptions& options) {
    if (!sprite || pictures.empty()) return;
    runSteps(*sprite, "prtr_anm", options.gen_speed,
             Transfer(Point(at_x, at_y), Point(local_xr, local_yr), std::move(pictures), options));
}

}  // namespace apsis
