// Input that a test makes up, delivered exactly as a window's would be.
#pragma once

#include <string_view>

#include "platform/delivery_queue.h"
#include "platform/input.h"

namespace apsis {

class HeadlessInput : public Input {
public:
    explicit HeadlessInput(DeliveryQueue& queue) : queue_(queue) {}

    void moveTo(double x, double y);
    // These act where the mouse is.
    void press(MouseButton button = MouseButton::kLeft);
    void release(MouseButton button = MouseButton::kLeft);
    void turnWheel(double notches);
    void leave();
    void click(double x, double y, MouseButton button = MouseButton::kLeft);

    void holdKey(Key key, Modifiers modifiers = {});
    void releaseKey(Key key, Modifiers modifiers = {});
    void tapKey(Key key, Modifiers modifiers = {});
    // One text event for each character, without key events.
    void type(std::string_view utf8);

private:
    void postMouse(MouseInput::Action action, MouseButton button = MouseButton::kLeft);

    template <class Event>
    void post(Signal<const Event&>& signal, Event event) {
        queue_.post([target = &signal, event = std::move(event)] { target->emit(event); });
    }

    DeliveryQueue& queue_;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace apsis
