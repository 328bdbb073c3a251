// What moves a scroll area: drags, flings, the spring at the far edge, the wheel and the thumb.

#include <algorithm>
#include <cmath>

#include "base/number.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "ui/area_scrollable.h"

namespace apsis {

namespace {

constexpr double MOVE_THREASHOLD = 15;    // A longer drag is no tap.
constexpr double INERC_THREASHOLD = 15;   // The fastest fling, in pixels a tick.
constexpr double INERC_ELASTICE = 0.95;   // What a tick leaves of a fling's speed,
constexpr double INERC_ELASTICE_LIM = 2;  // and the speed at which it ends.
constexpr double INERC_RSTEP = 4;         // The spring's pixels a tick.

// Applied to the whole distance since the press: 80 pixels contribute 8, while 200 would
// contribute 20 and are cut to 15.
constexpr double kFlingPerPixel = 0.1;
constexpr int kFlingWithinMs = 100;
constexpr double kMotionTickMs = 10;
constexpr double kSpringAtRest = 0.1;

double flingSpeed(double previous, double displacement) {
    const double kept = previous == zunNumberUtil::sign(displacement) ? previous : 0;
    return std::clamp(kept + displacement * kFlingPerPixel, -INERC_THREASHOLD, INERC_THREASHOLD);
}

// The last step is shortened to what remains, so the spring lands on the edge and does not pass
// it.
double springStep(double remaining) {
    return std::clamp(remaining, -INERC_RSTEP, INERC_RSTEP);
}

}  // namespace

void UIAreaScrollable::touchHandler(TouchEvent& event) {
    if (!stage()) return;
    if (!dummy_overlay_->boundsIn(nullptr).contains(event.position)) {
        // Has to come before the normalizing, which starts a spring-back only when nothing is
        // pressed.
        press_.reset();
        offsetContent(0, 0, false, Forced::kNormalize);
    } else if (event.phase == TouchPhase::Begin) {
        // A touch stops whatever motion is running, so the content can be caught in mid-fling.
        applyInercia(0, 0, Motion::kNone);
        press_ = Drag{event.position, content_foreground->position()};
        fling_ = fling_.value_or(Point());
    } else if (event.phase == TouchPhase::Move && press_) {
        dragTo(event.position);
    } else if (event.phase == TouchPhase::End) {
        release(event);
    }
}

// Works from the press and not from the previous event, so the grabbed spot stays under the
// pointer even after a limit has held the content back.
void UIAreaScrollable::dragTo(Point point) {
    last_move_ms_ = zunTimeUtil::getTickMs();
    const Point moved = point - press_->point;
    const Point speed = fling_.value_or(Point());
    fling_ = Point(flingSpeed(speed.x, moved.x), flingSpeed(speed.y, moved.y));
    // Not set again during this press, so a drag that returns to its starting point is still no
    // tap.
    if (std::max(std::abs(moved.x), std::abs(moved.y)) > MOVE_THREASHOLD) press_->is_tap = false;
    // From an origin of -100, a drag of -30 aims at -130; if the content stands at -120, the step
    // is -10.
    const Point step = press_->origin + moved - content_foreground->position();
    offsetContent(step.x, step.y);
}

void UIAreaScrollable::release(TouchEvent& event) {
    if (press_ && press_->is_tap) {
        // A copy, since the handler may dispose of the area, which clears the original during the
        // call.
        const Action<TouchEvent&, Point> on_tap = overloads.onContentTap;
        // A touch at 200 over an area at 50, scrolled to -300, is at 450 in the content.
        on_tap(event, event.position - dummy_overlay_->localToGlobal() - content_foreground->position());
    }
    press_.reset();
    // A pointer held still for longer than this before the release means no fling.
    if (zunTimeUtil::getTickMs() - last_move_ms_ > kFlingWithinMs) fling_.reset();
    // With the press cleared, this also starts the spring if the content was pulled too far. At a
    // far limit there is nothing left to fling towards.
    if (offsetContent(0, 0, false, Forced::kNormalize)) fling_.reset();
    if (fling_) applyInercia(fling_->x, fling_->y, Motion::kFling);
}

void UIAreaScrollable::applyInercia(double vx, double vy, Motion inercia_mode) {
    // Relies on the order of the `Motion` values. `kNone` gets past this test and stops any
    // motion.
    if (inercia_mode != Motion::kNone && motion_ && inercia_mode < motion_->mode) return;
    // Ticks of an earlier motion still carry the old number, by which they recognize that they are
    // outdated.
    const int generation = ++motion_generation_;
    motion_.reset();
    if (inercia_mode == Motion::kNone) return;

    motion_ = ActiveMotion{{vx, vy}, inercia_mode};
    zunFunctor::pingCall_tf("areascroll_inerc", kMotionTickMs,
                            [self = Weak<UIAreaScrollable>(this), generation] {
                                // The tick stops repeating when the area is gone, a newer motion
                                // has taken over or this one is finished. The weak reference keeps
                                // a motion from prolonging the area's life.
                                const Ref<UIAreaScrollable> area = self.lock();
                                return !area || area->motion_generation_ != generation || !area->stepMotion();
                            });
}

// The scrolling comes last, since it may start a motion that replaces this one.
bool UIAreaScrollable::stepMotion() {
    if (!motion_) return false;
    Point& value = motion_->value;
    Point step;
    if (motion_->mode == Motion::kSpringBack) {
        // The value is the overshoot left, which is negative, and the step is its opposite: -10 is
        // undone by 4, 4 and 2.
        step = -Point(springStep(value.x), springStep(value.y));
        value += step;
        if (std::abs(value.x) + std::abs(value.y) < kSpringAtRest) motion_.reset();
    } else if (std::max(std::abs(value.x), std::abs(value.y)) < INERC_ELASTICE_LIM) {
        motion_.reset();
    } else {
        // A fling at 15 moves 14.25 first and drops below 2 after 40 steps.
        step = value = value * INERC_ELASTICE;
    }
    offsetContent(step.x, step.y);
    return motion_.has_value();
}

void UIAreaScrollable::listenToWheel() {
    // Changes the factor in place, so this must run once per area, and only when `wheel_support`
    // holds a value, as the constructor checks.
    overloads.wheel_factor *= *overloads.wheel_support;
    const ListenerId id = platform().input().wheel.connect(
        whileAlive(this, [](UIAreaScrollable& area, const WheelInput& wheel) {
            area.wheelHandler(wheel.notches * WheelInput::kLinesPerNotch);
        }));
    pinToStage(this, [id] {
        if (hasPlatform()) platform().input().wheel.disconnect(id);
    });
}

// Both axes get the same distance, and `offsetContent` drops the one that is not enabled. At a
// factor of 5, three lines move 15 pixels.
void UIAreaScrollable::wheelHandler(double delta) {
    offsetContent(delta * overloads.wheel_factor, delta * overloads.wheel_factor);
}

void UIAreaScrollable::thumbTouchHandler(TouchEvent& event) {
    if (event.phase == TouchPhase::Begin) thumb_press_ = Drag{event.position, scroll_pimpa->position()};
    if (event.phase == TouchPhase::End) thumb_press_.reset();
    if (event.phase != TouchPhase::Move || !thumb_press_) return;

    const Point thumb = thumb_press_->origin + event.position - thumb_press_->point;
    const Point far_end = farPosition();
    // The reverse of `placeThumb`: on a track 333 long with a far end of -630, a thumb 111 below
    // the track's start scrolls to -210.
    offsetContent(far_end.x * (toInt(thumb.x) - thumb_track_.x) / thumb_track_.width,
                  far_end.y * (toInt(thumb.y) - thumb_track_.y) / thumb_track_.height, true);
}

}  // namespace apsis
