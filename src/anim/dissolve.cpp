// Showing and hiding through a gradient map.
#include <cstdint>

#include "anim/effect_support.h"
#include "anim/filter_grad_mix.h"
#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "base/clock.h"
#include "core/time_util.h"

namespace apsis {
namespace {

using namespace effects;

constexpr int kStepMs = 25;
constexpr double kEdgeAlpha = 0.5;
constexpr double kEdgeOvershoot = 1.1;  // lets the coloured band run off the far end

// One step of a dissolve, for `runSteps`: true ends the timer. Progress comes from the clock, not
// from a count of steps, so late steps do not lengthen it.
struct Dissolve {
    bool operator()(UISprite& sprite) const {
        if (zunHostSpecials::isHostPaused()) return false;
        // Something else has replaced the filter, for instance a newer dissolve. This one ends
        // without touching the new filter and without calling `onFinish`.
        if (sprite.filter() != filter) return true;

        const double elapsed = static_cast<double>(zunTimeUtil::getTickMs() - start_ms) / kMsPerSecond;
        if (sprite.stage() && elapsed < time) {
            setThreshold(range.at(elapsed / time));
            return false;
        }
        sprite.setFilter(nullptr);
        // A sprite that has left the stage loses the filter early, but `onFinish` is not called
        // for it.
        if (sprite.stage() && onFinish) onFinish();
        return true;
    }

    void setThreshold(double threshold) const {
        // Nothing lies below a threshold of 0, so any finite factor does there.
        const double hard_factor = threshold > 0 ? 0.5 / threshold : 0;
        // The hard factor grows as the threshold falls: 0.5 gives 1 and 0.25 gives 2. The soft
        // variant passes -1 in its place.
        filter->setMapMixPower(threshold, soft ? -1 : hard_factor, threshold);
    }

    Ref<FilterGradMix> filter;
    Interval range;
    double time;
    bool soft;
    std::function<void()> onFinish;
    std::int64_t start_ms = zunTimeUtil::getTickMs();
};

// With a target size the scale is multiplied by the map's size over the target's: a map 256 wide
// for a target of 128 doubles a scale of 1. A target with a zero side is ignored, which avoids
// dividing by it.
Point mapScale(const Texture& map, const DissolveOptions& options) {
    const Point scale = options.grad_scale;
    const auto& size = options.target_size_adj;
    if (!size || size->x == 0 || size->y == 0) return scale;
    return {scale.x * map.width() / size->x, scale.y * map.height() / size->y};
}

}  // namespace

void BasicAnims::showWithGradientLayer(Ref<UISprite> sprite, std::string_view gradient,
                                       DissolveOptions options) {
    const Ref<Texture> map = sprite ? zunAssetMan::assetTexture(gradient) : nullptr;
    if (!map) return;

    Interval range = options.powerRange;
    const auto filter = make<FilterGradMix>(map, range.from);
    filter->mapAspectInherited = options.map_aspect_inherit;
    filter->setMapUVScale(mapScale(*map, options));
    if (const auto edge = options.map_edge_coloring) {
        filter->setMapEdgeTinting(channelShare(alphaOf(*edge)), *edge, kEdgeAlpha);
        // Only an end that is not 0 moves: {1, 0} becomes {1.1, 0}.
        range = {range.from * kEdgeOvershoot, range.to * kEdgeOvershoot};
    }
    sprite->setFilter(filter);

    Dissolve dissolve = {filter, range, orDefault(options.time, DissolveOptions().time),
                         options.oversmoothing, std::move(options.onFinish)};
    // The first step runs at once, so the starting threshold is set without waiting for the timer.
    // Unless the host is paused, a time of 0 or a sprite off the stage ends the dissolve right
    // here and no timer starts.
    if (!dissolve(*sprite)) runSteps(*sprite, "animGradientLayer", kStepMs, std::move(dissolve));
}

void BasicAnims::hideWithGradientLayer(Ref<UISprite> sprite, std::string_view gradient,
                                       DissolveOptions options) {
    if (!zunAssetMan::assetTexture(gradient)) {
        UISprite::unchild(sprite);
        return;
    }
    // The caller's own range and `onFinish` are overwritten: a hide is a show whose threshold
    // falls from 1 to 0 and whose end removes the sprite.
    options.powerRange = {1, 0};
    options.onFinish = whileAlive(sprite, [](UISprite& hidden) { UISprite::unchild(&hidden); });
    showWithGradientLayer(sprite, gradient, std::move(options));
}

}  // namespace apsis
