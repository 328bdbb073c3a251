// Shares the pointer out among the participants, the own capsule's aiming and the dragging of the field.
#pragma once

#include <optional>

#include "display/sprite.h"

namespace apsis {

class MainBattle;

class FieldTouches {
public:
    explicit FieldTouches(MainBattle& screen) : screen_(screen) {}

    void listen();
    // On a touch screen a drag aims, so the field is scrolled by holding this button instead.
    void addScrollButton();

private:
    void route(Point point, TouchPhase phase);
    bool scrollByButton(Point point, TouchPhase phase);
    bool offerToParticipants(Point point, TouchPhase phase, bool is_update);
    void drag(Point point, TouchPhase phase);

    MainBattle& screen_;
    Ref<UISprite> scroll_button_;
    bool is_down_ = false;
    bool is_button_held_ = false;
    std::optional<Point> drag_point_;
    Point drag_start_;
};

}  // namespace apsis
