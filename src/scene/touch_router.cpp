/*
 * Mouse input enters at handle, which updates both stage positions and then hovers, presses, drags
 * or releases, depending on the action and on whether pressed_ holds a chain. Hovering, pressing
 * and releasing all go through enter, which replaces hovered_ and sends Leave to the nodes that
 * dropped out. Chains are weak, so each walk locks its links again and passes over nodes that are
 * gone.
 */
#include "scene/touch_router.h"

#include "platform/platform.h"
#include "platform/window.h"
#include "scene/scene.h"

namespace apsis {

void TouchRouter::handle(const MouseInput& input) {
    using Action = MouseInput::Action;
    if (input.action == Action::kLeave) {
        // During a drag the hover stays, since Move and End still go to pressed_.
        if (pressed_.empty()) hover(nullptr);
        return;
    }
    if (input.action != Action::kMove && input.button != MouseButton::kLeft) return;

    previous_position_ = std::exchange(position_, scene_.windowToStage({input.x, input.y}));
    if (input.action == Action::kPress) return press();
    if (input.action == Action::kRelease) return release({input.x, input.y});
    if (pressed_.empty()) return hover(scene_.nodeAt(position_));
    bubble(TouchPhase::Move, pressed_);
}

TouchRouter::Chain TouchRouter::chainOf(Node* node) {
    Chain chain;
    for (; node; node = node->parent()) chain.emplace_back(node);
    return chain;
}

void TouchRouter::press() {
    enter(scene_.nodeAt(position_));
    pressed_ = hovered_;
    bubble(TouchPhase::Begin, pressed_);
}

void TouchRouter::release(Point window_point) {
    // Empties pressed_ before the listeners run. The hit test below comes after End and clicked,
    // so it sees the scene as they left it.
    bubble(TouchPhase::End, std::exchange(pressed_, {}));
    scene_.clicked.emit(window_point);
    enter(scene_.nodeAt(position_));
    updateCursor();
}

void TouchRouter::hover(Node* target) {
    enter(target);
    bubble(TouchPhase::Hover, hovered_);
    // A button decides on its cursor when it hears of the pointer.
    updateCursor();
}

void TouchRouter::enter(Node* target) {
    // Keeps the target alive while Leave listeners run; hovered_ holds it only weakly.
    const Ref<Node> entered = target;
    const Chain left = std::exchange(hovered_, chainOf(target));
    for (const Weak<Node>& link : left) {
        const Ref<Node> node = link.lock();
        // Going from one child to its sibling, the first child hears Leave but their common parent
        // does not.
        if (!node || node->contains(entered.get())) continue;
        TouchEvent event = eventFor(TouchPhase::Leave, node.get());
        node->touched.emit(event);
    }
}

void TouchRouter::bubble(TouchPhase phase, const Chain& chain) {
    // Locked before the first emit, so a listener that removes nodes cannot change who hears this
    // event. If the pressed node has left the stage, its nearest ancestor still there becomes the
    // target.
    std::vector<Ref<Node>> nodes;
    for (const Weak<Node>& link : chain) {
        if (Ref<Node> node = link.lock(); node && node->stage()) nodes.push_back(std::move(node));
    }
    if (nodes.empty()) return;
    TouchEvent event = eventFor(phase, nodes.front().get());
    for (const Ref<Node>& node : nodes) {
        node->touched.emit(event);
        if (event.stopped) break;
    }
}

TouchEvent TouchRouter::eventFor(TouchPhase phase, Node* target) const {
    return {.phase = phase, .target = target, .position = position_, .previous_position = previous_position_};
}

void TouchRouter::updateCursor() {
    bool hand = false;
    for (const Weak<Node>& link : hovered_) {
        if (const Ref<Node> node = link.lock()) hand |= node->useHandCursor();
    }
    if (std::exchange(shows_hand_, hand) == hand) return;
    platform().window().setCursor(hand ? Cursor::kHand : Cursor::kArrow);
}

}  // namespace apsis
