/*
 * Takes the pointer events of the top layer and passes each to the first taker: the scroll button,
 * another participant, the own capsule, and last the dragging of the field. listen() connects the
 * events to route(), which decides the order. The screen's isFieldInDrag is shared state: while it
 * is set, other participants get nothing and the own capsule gets only what still counts as a tap.
 */
#include "game/battle/screen/field_touches.h"

#include <cmath>

#include "core/configs.h"
#include "core/time_util.h"
#include "display/stage_gpu_util.h"
#include "game/battle/main_battle.h"
#include "game/battle/screen/field_scroll.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

constexpr double kButtonInset = 160;
constexpr double kButtonSpeed = 0.2;

}  // namespace

void FieldTouches::listen() {
    zunStageGpuUtil::makeTouchable(screen_.fg2_sloy, true, true);
    screen_.fg2_sloy->touched.connect(whileAlive(&screen_, [](MainBattle& screen, TouchEvent& event) {
        if (event.phase != TouchPhase::Leave) screen.touches().route(event.position, event.phase);
    }));
}

void FieldTouches::addScrollButton() {
    scroll_button_ = UISprite::wrapAround("turn_scrollview");
    // Without the picture there is no button, and route() then lets a plain drag scroll the field.
    if (!scroll_button_) return;
    scroll_button_->setAlpha(0.7);
    screen_.addChildAligned(scroll_button_, 0, 1, kButtonInset, -kButtonInset);
}

void FieldTouches::route(Point point, TouchPhase phase) {
    // Set before anything else, since scrollByButton and the test for an update both read it.
    if (phase == TouchPhase::Begin) is_down_ = true;
    if (phase == TouchPhase::End) is_down_ = false;
    if (scroll_button_ && scrollByButton(point, phase)) return;

    // A release always counts, a hover never does, and other phases count only while the pointer
    // is down.
    const bool is_update = phase == TouchPhase::End || (phase != TouchPhase::Hover && is_down_);
    const bool is_inside = screen_.fg2_sloy->boundsIn(nullptr).contains(point);
    const bool handled = is_inside && offerToParticipants(point, phase, is_update);
    if (!is_update) return;
    // A release outside the window ends the drag as well, or aiming would stay off until the next click.
    if (handled || phase == TouchPhase::End) {
        drag_point_.reset();
        screen_.isFieldInDrag = false;
    } else if (is_inside && !scroll_button_) {
        drag(point, phase);
    }
}

bool FieldTouches::scrollByButton(Point point, TouchPhase phase) {
    const Rect button = scroll_button_->boundsIn(nullptr);
    if (!button.contains(point)) {
        // Sliding off a held button ends the scrolling and uses up this event; the next one goes
        // to the field.
        if (!is_button_held_) return false;
        is_button_held_ = screen_.isFieldInDrag = false;
        return true;
    }
    if (!is_down_) return true;

    // The field moves against the pointer: 50 pixels right of the centre shifts it by -10, which
    // uncovers more of its right side.
    const Point shift = (button.center() - point) * kButtonSpeed;
    screen_.scroll().shiftScrollPos(shift.x, shift.y);
    is_button_held_ = screen_.isFieldInDrag = true;
    // Repeats itself with the same point, so a finger held still keeps scrolling. It ends when the
    // button is no longer held or the pointer is up.
    zunFunctor::delayBuffered("scrolbtv", 10, whileAlive(&screen_, [point, phase](MainBattle& screen) {
                                  FieldTouches& touches = screen.touches();
                                  if (touches.is_button_held_) touches.scrollByButton(point, phase);
                              }));
    return true;
}

bool FieldTouches::offerToParticipants(Point point, TouchPhase phase, bool is_update) {
    const Ref<BattleItemPlayer> me = screen_.current_player_me;
    if (is_update && !screen_.isFieldInDrag) {
        for (const Ref<BattleItemPlayer>& other : screen_.participants()) {
            if (other != me && other->onUserInteractionT(point, phase)) return true;
        }
    }
    const Point travel = point - drag_start_;
    // Across and down are added together and measured from where the drag began.
    const bool is_tap = std::abs(travel.x) + std::abs(travel.y) < BattleItemPlayer::NOSCROLL_STEP;
    return me && (is_tap || !screen_.isFieldInDrag) && me->onUserInteractionT(point, phase);
}

void FieldTouches::drag(Point point, TouchPhase phase) {
    if (phase == TouchPhase::Begin) {
        drag_start_ = point;
    } else if (drag_point_) {
        // Reached only by a move that continues a drag. A press taken by a participant leaves
        // drag_point_ empty, and the moves after it are ignored.
        if (zunTimeUtil::spanCheckElapsed("scrlhic", 2000)) UIHinting::cancelHints();
        const Point shift = point - *drag_point_;
        screen_.scroll().shiftScrollPos(shift.x, shift.y);
    } else {
        return;
    }
    drag_point_ = point;
    screen_.isFieldInDrag = true;
}

}  // namespace apsis
