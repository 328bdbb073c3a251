// Fades, zooms, flights and reveals.
#include <algorithm>
#include <array>

#include "anim/effect_support.h"

namespace apsis {
namespace {

using namespace effects;

// A zoom works with a single scale, so a sprite scaled 0.5 by 0.8 is zoomed to or from 0.8.
double largerScale(const UISprite& sprite) {
    return std::max(sprite.scaleX(), sprite.scaleY());
}

// The travel of a zoom on one or both axes: between the offset and the sprite's place, either way.
struct ZoomTravel {
    Point offset;
    bool arriving;
    double gravity;
};

// Offsets are relative to the sprite's own place: 40 runs from 40 to 0 when arriving and from 0 to
// 40 when leaving. An offset of 0 adds no track, and gravity counts only along with a vertical
// offset.
void addTravel(zunTimelineAnimation& animation, const ZoomTravel& travel, Timing timing, Lerper lerp) {
    const auto add = [&](AnimProperty property, double offset) {
        if (offset != 0)
            addChange(animation, property, travel.arriving ? Interval{offset, 0} : Interval{0, offset},
                      timing, lerp);
    };
    add(PROPERTY_X_REL, travel.offset.x);
    add(PROPERTY_Y_REL, travel.offset.y);
    // After the offset, which would otherwise overwrite it.
    if (travel.offset.y != 0 && travel.gravity != 0)
        addChange(animation, PROPERTY_Y_SPEED, {0, travel.gravity}, timing);
}

// One axis of a flight.
struct FlightAxis {
    AnimProperty property;
    // Without away the axis is not animated. Arrivals end at rest and ignore midway; departures
    // start from 0 and ignore rest.
    std::optional<double> away, bounce, midway, rest;
    // Arrivals look at ease_none alone; the other flags shape departures.
    bool ease_out, ease_in2, ease_inout, ease_none;

    // The first flag set in this order wins, and with none set the ease is EaseIn. With ease_out
    // and ease_none both set, leaving eases out although arriving uses DefaultLerper.
    Lerper easeOfLeaving() const {
        if (ease_out) return DefaultLerper_EaseOut;
        if (ease_in2) return DefaultLerper_EaseIn2;
        if (ease_inout) return DefaultLerper_EaseInOut;
        return ease_none ? DefaultLerper : DefaultLerper_EaseIn;
    }
};

std::array<FlightAxis, 2> axesOf(const FlyOptions& o) {
    return {{
        {.property = PROPERTY_X_REL,
         .away = o.x_from,
         .bounce = o.x_from2,
         .rest = o.x_to,
         .ease_out = o.xease_out,
         .ease_in2 = o.xease_in2,
         .ease_inout = o.xease_inout,
         .ease_none = o.xease_none},
        {.property = PROPERTY_Y_REL,
         .away = o.y_from,
         .bounce = o.y_from2,
         .midway = o.y_from3,
         .rest = o.y_to,
         .ease_out = o.yease_out,
         .ease_in2 = o.yease_in2,
         .ease_inout = o.yease_inout,
         .ease_none = o.yease_none},
    }};
}

// Needs axis.away, which the caller checks. With a bounce and a time of 0.5, the sprite reaches
// its rest at 0.4, is at the bounce at 0.45 and rests again at 0.5.
void addArrival(zunTimelineAnimation& animation, const FlightAxis& axis, double time) {
    const AnimProperty property = axis.property;
    const int rest = toInt(axis.rest.value_or(0));
    animation.addPoint(property, 0, *axis.away);
    if (axis.bounce)
        animation.addPoint(property, 0.8 * time, rest).addPoint(property, 0.9 * time, *axis.bounce);
    animation.addPoint(property, time, rest)
        .setLerp(property, axis.ease_none ? DefaultLerper : DefaultLerper_EaseOut)
        .addStop(property);
}

// Needs axis.away, as addArrival() does. The bounce comes in the first fifth here: out at 0.1 of
// the time, back to 0 at 0.2, then through midway at half time to away.
void addDeparture(zunTimelineAnimation& animation, const FlightAxis& axis, Timing timing) {
    const AnimProperty property = axis.property;
    // Turns a share of the flight into a moment on the timeline: a delay of 0.2 and a time of 1
    // put the half at 0.7.
    const auto at = [&](double share) { return timing.delay + share * timing.time; };
    addHold(animation, property, 0, timing);
    if (axis.bounce) animation.addPoint(property, at(0.1), *axis.bounce).addPoint(property, at(0.2), 0);
    if (axis.midway) animation.addPoint(property, at(0.5), *axis.midway);
    animation.addPoint(property, at(1), *axis.away).setLerp(property, axis.easeOfLeaving()).addStop(property);
}

void slideMask(UISprite& sprite, AnimProperty slider, double (UISprite::*current)() const, double needle,
               double time) {
    // Stopped first, as a running effect might drive the same slider. The new track starts from
    // the mask's present value, so an interrupted reveal goes on without a jump.
    BasicAnims::removeAnims(&sprite);
    newPreciseAnimation()->addTrack(slider, {{0, (sprite.*current)()}, {time, needle}}).playOn(&sprite);
}

}  // namespace

int BasicAnims::removeAnims(Ref<UISprite> sprite) {
    return zunTimelineAnimation::stopAllByTag(sprite, GAMEANIMS_TAG);
}

bool BasicAnims::isInAnims(Ref<UISprite> sprite) {
    return !zunTimelineAnimation::getAllByTag(sprite, GAMEANIMS_TAG).empty();
}

void BasicAnims::showByAlpha(Ref<UISprite> sprite, double time, const FadeInOptions& options) {
    const Timing timing = {time, options.delay > 0 ? options.delay : 0};
    const auto animation = newPreciseAnimation();
    addChange(*animation, PROPERTY_ALPHA, {options.alpha_from, options.alpha}, timing);

    // Begins once the fade in and the stay are over: a fade in of 0.5 without delay, a stay of 2
    // and a fade time of 0.3 give a fade out from 2.5 to 2.8. It starts at options.alpha, where
    // the first track ended.
    const auto fadeOut = [&](double stay, double fade_time, double default_fade_time) {
        const double from = timing.end() + stay;
        animation->addTrack(PROPERTY_ALPHA,
                            {{from, options.alpha}, {from + orDefault(fade_time, default_fade_time), 0}});
    };
    // If both are given, unchild_after wins. hide_after leaves the sprite in its parent at alpha
    // 0.
    if (options.unchild_after) {
        fadeOut(*options.unchild_after, options.unchild_after_ts, FadeInOptions().unchild_after_ts);
        animation->addSelfdestruction();
    } else if (options.hide_after) {
        fadeOut(*options.hide_after, options.hide_after_ts, FadeInOptions().hide_after_ts);
    }
    animation->playOn(sprite);
}

void BasicAnims::unchildByAlpha(Ref<UISprite> sprite, double time, double grace_period) {
    if (!sprite) return;
    // A hidden sprite has nothing to fade, so it goes at once, without the grace period.
    if (!sprite->visible()) {
        UISprite::unchild(sprite);
        return;
    }
    sprite->setTouchable(false);
    const auto animation = newAnimation();
    // From the present alpha, so that a sprite caught half faded does not jump.
    addChange(*animation, PROPERTY_ALPHA, {sprite->alpha(), 0}, {time, grace_period});
    animation->addSelfdestruction().playOn(sprite);
}

void BasicAnims::showByPopOut(Ref<UISprite> sprite, double xoff, double yoff, const PopOutOptions& options) {
    if (!sprite) return;
    // Switches touch off when asked to and otherwise leaves it as it was.
    if (!options.touchable) sprite->setTouchable(false);
    const Timing timing = {options.time, options.delay};
    const Lerper lerp = options.lerp ? DefaultLerper_EaseOut : DefaultLerper;
    const auto animation = newPreciseAnimation();
    if (options.size > 0)
        addChange(*animation, PROPERTY_SCALE, {options.size, largerScale(*sprite)}, timing, lerp);
    addTravel(*animation, {.offset = {xoff, yoff}, .arriving = true, .gravity = options.gravity}, timing,
              lerp);
    // A final alpha of 0 stands for no fade.
    if (options.fade_in != 0)
        addChange(*animation, PROPERTY_ALPHA, {options.fade_in_from, options.fade_in}, timing);
    animation->playOn(sprite);
}

void BasicAnims::unchildByPopInto(Ref<UISprite> sprite, double xoff, double yoff,
                                  const PopIntoOptions& options) {
    if (!sprite) return;
    sprite->setTouchable(false);
    const Timing timing = {options.time, options.delay};
    const Lerper lerp = options.lerp ? DefaultLerper_EaseOut : DefaultLerper;
    const auto animation = newAnimation();
    animation->fpsLimit = options.fps_limit;
    if (const double scale = largerScale(*sprite); scale != options.size)
        addChange(*animation, PROPERTY_SCALE, {scale, options.size}, timing, lerp);
    addTravel(*animation, {.offset = {xoff, yoff}, .arriving = false, .gravity = options.gravity}, timing,
              lerp);
    // fade_off is the alpha that the fade starts from, whatever the sprite has now; 0 means no
    // fade.
    if (options.fade_off != 0) addChange(*animation, PROPERTY_ALPHA, {options.fade_off, 0}, timing);
    animation->addSelfdestruction().playOn(sprite);
}

void BasicAnims::showByFlyFromXY(Ref<UISprite> sprite, const FlyOptions& options) {
    const double time = orDefault(options.time, FlyOptions().time);
    const auto animation = newPreciseAnimation();
    for (const FlightAxis& axis : axesOf(options)) {
        if (axis.away) addArrival(*animation, axis, time);
    }
    // The fade lasts as long as the flight. options.delay has no part in an arrival.
    if (options.alpha)
        addChange(*animation, PROPERTY_ALPHA, {orDefault(options.alpha_from, 0), *options.alpha}, {time});
    animation->playOn(sprite);
}

void BasicAnims::unchildByFlyFromXY(Ref<UISprite> sprite, const FlyOptions& options) {
    const Timing timing = {orDefault(options.time, FlyOptions().time), orDefault(options.delay, 0)};
    const auto animation = newAnimation();
    for (const FlightAxis& axis : axesOf(options)) {
        if (axis.away) addDeparture(*animation, axis, timing);
    }
    // Starts from options.alpha, not from the sprite's present alpha, and shares the delay and
    // time of the flight.
    if (options.alpha) addChange(*animation, PROPERTY_ALPHA, {*options.alpha, 0}, timing);
    animation->addSelfdestruction().playOn(sprite);
}

void BasicAnims::inoutFlyIn(Ref<UISprite> sprite, bool hide, const FlyOptions& options) {
    if (!sprite) return;
    if (!hide) return showByFlyFromXY(sprite, options);
    // Before the departure, so that the sprite takes no presses while it waits out the delay and
    // flies.
    sprite->setTouchable(false);
    unchildByFlyFromXY(sprite, options);
}

void BasicAnims::showByHorizontalReveal(Ref<UISprite> sprite, double needle, double time) {
    if (!sprite) return;
    // Without a duration the mask is set within the call and no animation is made.
    if (time <= 0) return sprite->addHmask(needle);
    slideMask(*sprite, PROPERTY_SLIDER_X, &UISprite::getHmask, needle, time);
}

void BasicAnims::showByVerticalReveal(Ref<UISprite> sprite, double needle, double time,
                                      const RevealOptions& options) {
    if (!sprite) return;
    if (time <= 0) return sprite->addVmask(needle);
    // The direction changes the slider property; the starting value comes from getVmask() either
    // way.
    slideMask(*sprite, options.inverted ? PROPERTY_SLIDER_YI : PROPERTY_SLIDER_Y, &UISprite::getVmask, needle,
              time);
}

}  // namespace apsis
