/*
 * Drives a number between two bounds from a per-frame timer and writes it into a sprite as alpha,
 * brightness, overlay opacity, offset or scale. activate() and deactivate() choose the direction
 * in run(), which starts a stroke through frame_set(); frame_handler() then steps next_val, and
 * applyValue() hands the live node to the virtual frame_apply(), where the subclasses differ. At a
 * bound frame_rem() rests or, for a pulse, turns round. A target has to be set first, since run()
 * refuses to start without one.
 */
#include "anim/oscillators.h"

#include <algorithm>
#include <utility>

#include "audio/host_specials.h"
#include "base/number.h"
#include "display/sprite.h"
#include "scene/filter.h"

namespace apsis {

PulseSettings& pulseSettings() {
    static PulseSettings settings;
    return settings;
}

MCTransformer::MCTransformer(double const_from, double const_to, int speed)
    : next_val(const_from), low_(const_from), hi_(const_to) {
    set_speed(speed);
}

void MCTransformer::set_speed(int speed) {
    set_range(kKeepBound, kKeepBound, speed, speed);
}

bool MCTransformer::set_target(Ref<UISprite> target, const OscillatorParams& params) {
    target_ = target;
    // Bounds given without a speed reset the pace to the default; with neither, the earlier pace
    // stays.
    const int speed = params.speed.value_or(kDefaultOscillatorSpeed);
    if (params.low_factor && params.hi_factor)
        set_range(*params.low_factor, *params.hi_factor, speed, speed);
    else if (params.speed)
        set_speed(speed);
    return true;
}

void MCTransformer::set_range(double low, double hi, int frames_down, int frames_up) {
    if (low != kKeepBound) low_ = low;
    if (hi != kKeepBound) hi_ = hi;
    // The step a frame: bounds 0 and 1 over 4 frames give 0.25. A count below 1 is taken as 1, so
    // nothing divides by zero.
    to_low_ = (hi_ - low_) / std::max(frames_down, 1);
    to_hi_ = (hi_ - low_) / std::max(frames_up, 1);
}

void MCTransformer::set_PingPong(bool on, int autostopafter) {
    is_pingpong_ = on;
    pingpong_autostop_ = autostopafter;
}

void MCTransformer::set_isActive(bool on) {
    if (on != is_active_) run(on);
}

void MCTransformer::set_onfinish(std::function<void(bool)> callback) {
    on_finish_ = std::move(callback);
}

bool MCTransformer::activate() {
    return run(true);
}

bool MCTransformer::deactivate() {
    return run(false);
}

// The target goes first, after which run() and applyValue() do nothing, and the timer last, since
// its closure may hold the last reference to this object.
void MCTransformer::finalize(bool) {
    target_.reset();
    on_finish_ = nullptr;
    is_pingpong_ = false;
    in_frame_ = false;
    clearTimer();
}

Ref<UISprite> MCTransformer::target() const {
    return target_.lock();
}

bool MCTransformer::run(bool upward) {
    if (target_.expired()) return false;
    is_active_ = upward;
    frame_set();
    return true;
}

void MCTransformer::frame_set() {
    // A stroke already under way has just changed direction and goes on from the present value.
    if (std::exchange(in_frame_, true)) return;
    if (timeout_ef_ == 0) {
        timeout_ef_ = zunFunctor::setTimeoutMS([self = Ref(this)] { self->frame_handler(); },
                                               zunFunctor::kEveryFrame, 0, "mctransform");
    }
    applyValue();
}

void MCTransformer::frame_rem() {
    // Cleared before the value is applied, so that MCTransformer_clm sees a node at rest and can
    // take its filter off.
    in_frame_ = false;
    applyValue();
    if (is_pingpong_) {
        set_isActive(!is_active_);
        // Tested after the turn, so it counts tops: with a count of 2 the first top leaves 1, the
        // second leaves 0 and ends the pulse, and the descent just begun comes to rest at the low
        // bound.
        if (!is_active_ && pingpong_autostop_ > 0 && --pingpong_autostop_ == 0) is_pingpong_ = false;
    }
    // Only now, so that a pulse keeps one timer for all its strokes.
    if (!in_frame_) clearTimer();
}

void MCTransformer::frame_handler() {
    // Clearing the timer may drop its closure, and the reference in it, while this method still
    // runs.
    const Ref self(this);
    if (target_.expired()) return finalize(false);
    if (is_active_) {
        next_val += to_hi_;
        // Strictly beyond: with a step of 0.25 from 0 to 1, the fourth frame lands on 1 and the
        // fifth, at 1.25, is clamped and ends the stroke.
        if (next_val > hi_) {
            next_val = hi_;
            frame_rem();
            report(true);
        }
    } else {
        next_val -= to_low_;
        if (next_val < low_) {
            next_val = low_;
            frame_rem();
        }
        // Called on each frame down; report() lets through the first one after a top.
        report(false);
    }
    applyValue();
}

void MCTransformer::report(bool at_top) {
    if (!on_finish_ || std::exchange(on_finish_activated_, at_top) == at_top) return;
    // A copy, since the callback may finalize the oscillator.
    const auto callback = on_finish_;
    callback(at_top);
}

void MCTransformer::applyValue() {
    if (const Ref<UISprite> node = target()) frame_apply(*node);
}

void MCTransformer::clearTimer() {
    zunFunctor::clearTimeoutMS(std::exchange(timeout_ef_, 0));
}

void MCTransformer::frame_apply(UISprite& node) {
    node.setAlpha(next_val);
}

// ---- Brightness

bool MCTransformer_clm::set_target(Ref<UISprite> target, const OscillatorParams& params) {
    MCTransformer::set_target(target, params);
    if (target)
        target->addOnRemovedFromStage(whileAlive(this, [](MCTransformer& self) { self.finalize(true); }));
    return true;
}

void MCTransformer_clm::finalize(bool include_all_childs) {
    // Before the base call, after which target() is null.
    if (const Ref<UISprite> node = target()) node->setFilter(nullptr);
    MCTransformer::finalize(include_all_childs);
}

void MCTransformer_clm::frame_apply(UISprite& node) {
    if (zunHostSpecials::isHostPaused()) return;
    if (!isActive() && !isMoving() && !reuse_present) {
        node.attachFilter(nullptr);
        return;
    }
    // A filter that the node already has stays in place, and is driven below if it is a
    // ColorFilter.
    if (isActive() && !node.filter()) {
        if (!filter_) filter_ = make<ColorFilter>();
        node.attachFilter(filter_);
    }
    if (const auto filter = node.filter().as<ColorFilter>())
        filter->setMatrix(ColorMatrix::brightness(next_val));
}

// ---- Overlay

MCTransformer_img::MCTransformer_img(std::string_view respic, const OverlayOptions& ovl)
    : MCTransformer(0, 1, ovl.speed), img_spr_(UISprite::wrapAround(respic)), options_(ovl) {}

void MCTransformer_img::finalize(bool include_all_childs) {
    UISprite::unchild(std::exchange(img_spr_, nullptr));
    MCTransformer::finalize(include_all_childs);
}

void MCTransformer_img::frame_apply(UISprite& node) {
    if (!img_spr_) return;
    if (isActive() && !img_spr_->parent())
        node.addChildAlignedA(img_spr_, options_.ppos, options_.xoff, options_.yoff);
    img_spr_->setAlpha(next_val);
}

// ---- Offset and scale

MCTransformer_xy::MCTransformer_xy(const OffsetOscillatorParams& params)
    : MCTransformer(0, 1, params.spd), xoff(params.xoff), yoff(params.yoff) {}

void MCTransformer_xy::frame_apply(UISprite& node) {
    // Taken once as the base for later frames, so that moves do not add up: x 100 with xoff -8 is
    // 96 at a value of 0.5.
    if (!initial_position_) initial_position_ = Point(toInt(node.x()), toInt(node.y()));
    if (xoff != 0) node.setX(initial_position_->x + next_val * xoff);
    if (yoff != 0) node.setY(initial_position_->y + next_val * yoff);
}

MCTransformer_wh::MCTransformer_wh(const ScaleOscillatorParams& params)
    : MCTransformer(0, 1, params.spd), scale_w(params.scale_wh), scale_h(params.scale_wh) {}

void MCTransformer_wh::frame_apply(UISprite& node) {
    if (!initial_scale_) initial_scale_ = Point(node.scaleX(), node.scaleY());
    if (scale_w != 1) node.setScaleX(mix(initial_scale_->x, scale_w, next_val));
    if (scale_h != 1) node.setScaleY(mix(initial_scale_->y, scale_h, next_val));
}

}  // namespace apsis
