// What the sources of the effect library share. Not for use outside this folder.
#pragma once

#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "anim/basic_anims.h"
#include "base/number.h"
#include "core/number_util.h"
#include "display/sprite.h"

namespace apsis::effects {

inline Ref<zunTimelineAnimation> newAnimation() {
    return zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG);
}

inline Ref<zunTimelineAnimation> newPreciseAnimation() {
    return zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG, true);
}

// Options may come from data, where an unreadable number is NaN.
inline double orDefault(std::optional<double> value, double fallback) {
    return value && !std::isnan(*value) ? *value : fallback;
}

// Both give 0 for an interval that is not given.
inline int drawInteger(Interval range) {
    return range ? zunNumberUtil::randomInteger(toInt(range.from), toInt(range.to)) : 0;
}
inline double drawReal(Interval range) {
    return range ? zunNumberUtil::randomFloat(range.from, range.to) : 0;
}

// A picture with its pivot at its centre, or that far off it; null when the picture does not exist.
inline Ref<UISprite> centeredPicture(std::string_view name, Point displacement = {}) {
    return UISprite::wrapAround(name, displacement.x, displacement.y, 0.5, 0.5);
}

// When a change happens: it waits for `delay` seconds and then takes `time`.
struct Timing {
    double time = 0;
    double delay = 0;

    double end() const { return time + delay; }
};

inline void addHold(zunTimelineAnimation& animation, AnimProperty property, double value, Timing timing) {
    animation.addPoint(property, 0, value);
    if (timing.delay > 0) animation.addPoint(property, timing.delay, value);
}

inline void addChange(zunTimelineAnimation& animation, AnimProperty property, Interval change, Timing timing,
                      Lerper lerp = DefaultLerper) {
    addHold(animation, property, change.from, timing);
    animation.addPoint(property, timing.end(), change.to).setLerp(property, lerp);
}

// Calls `step(sprite)` every period until it returns true or the sprite leaves the stage.
template <class Step>
void runSteps(UISprite& sprite, std::string_view name, double period_ms, Step step) {
    auto timer = [weak = Weak<UISprite>(&sprite), step = std::move(step)]() mutable {
        const Ref<UISprite> alive = weak.lock();
        return !alive || step(*alive);
    };
    sprite.startLocalTimer_tf(period_ms, std::move(timer), name);
}

// What the sprite's anydata holds under an `auto_stopflag` key; none without a key or a value.
inline std::optional<bool> stopFlag(const UISprite& sprite, std::string_view key) {
    const Value flag = key.empty() ? Value() : sprite.anydata[key];
    if (flag.isNil()) return std::nullopt;
    return flag.strictEquals(true);
}

}  // namespace apsis::effects
