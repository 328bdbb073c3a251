// What ends with a sprite: its removal actions, timers and listeners.

#include "display/sprite.h"

namespace apsis {

namespace {

// Running local timers by name. A name is erased when its count reaches 0, so the debug record
// lists only those that still run.
std::map<std::string, int>& timerCounts() {
    static std::map<std::string, int> counts;
    return counts;
}

// Shared by a timer and its removal action, either of which may end it first.
struct LocalTimer {
    std::string name;
    TimerId id = 0;
    bool ended = false;

    void end() {
        // The first call wins. Without this, a timer that ended by itself would be counted down a
        // second time when its sprite leaves the stage.
        if (std::exchange(ended, true)) return;
        zunFunctor::pingCall_cancel(id);
        if (--timerCounts()[name] == 0) timerCounts().erase(name);
    }
};

}  // namespace

Value UISprite::uispr_localtimers_dbg() {
    const Value counts = Value::record();
    for (const auto& [name, count] : timerCounts()) counts.set(name, count);
    return counts;
}

// Takes the reference by value, which keeps the node alive between leaving its parent and being
// disposed, even if the parent held the last other one.
bool UISprite::unchild(Ref<Node> node) {
    if (!node) return false;
    node->removeFromParent();
    node->dispose();
    return true;
}

void UISprite::pinToStage(const Ref<UISprite>& sprite, std::function<void()> cleanup) {
    if (!sprite) return;
    sprite->isHardPinned = true;
    sprite->addOnRemovedFromStage([cleanup = std::move(cleanup)](UISprite& leaving) {
        // The subtree is finalized before cleanup runs. This calls runRemovalActions again from
        // within itself, which does not repeat this action because the list was emptied first.
        leaving.finalize(true);
        if (cleanup) cleanup();
    });
}

void UISprite::addOnRemovedFromStage(Action<UISprite&> action) {
    if (isDisposed()) {
        action(*this);
        return;
    }
    // One connection serves the whole list: it is made with the first action and dropped when the
    // list is run.
    if (removal_actions_.empty()) {
        removal_listener_ = removed_from_stage.connect(whileAlive(this, &UISprite::runRemovalActions));
    }
    removal_actions_.push_back(std::move(action));
}

void UISprite::addOnRemovedFromStage(const Ref<RefCounted>& object) {
    // A node has an owner already, which may well be this sprite's own.
    if (const Ref<Node> node = object.as<Node>()) {
        // Held weakly, so the action does not keep the node alive, nor form a cycle when the node
        // owns this sprite. If it is gone by then, unchild gets null and does nothing.
        return addOnRemovedFromStage([weak = Weak<Node>(node)] { unchild(weak.lock()); });
    }
    if (const Ref<zunFunctor> functor = object.as<zunFunctor>()) {
        return addOnRemovedFromStage(
            [functor](UISprite& leaving) { functor->apply(Ref<UISprite>(&leaving)); });
    }
    addOnRemovedFromStage([object] {
        if (auto* finalizable = dynamic_cast<IFinalizable*>(object.get())) finalizable->finalize(false);
    });
}

void UISprite::runRemovalActions() {
    removed_from_stage.disconnect(std::exchange(removal_listener_, 0));
    // The list is taken out before it is walked. An action may thus add others, which go into a
    // fresh list with a connection of its own and wait for the next run.
    for (const Action<UISprite&>& action : std::exchange(removal_actions_, {})) action(*this);
}

TimerId UISprite::startLocalTimer_tf(double delay_ms, Action<> tick, std::string_view name) {
    const auto timer = std::make_shared<LocalTimer>();
    timer->name = name.empty() ? "lt_" + nameOrUnknown(spr_dbgname) : std::string(name);
    // Counted before the timer starts, so that end() finds the count to take down however early it
    // comes.
    ++timerCounts()[timer->name];

    // A sprite that is dropped without ever being shown runs no removal action.
    timer->id = zunFunctor::pingCall_tf(timer->name, delay_ms,
                                        [timer, owner = Weak<UISprite>(this), tick = std::move(tick)] {
                                            const Ref<UISprite> sprite = owner.lock();
                                            // The sprite is held while tick runs, so tick may drop
                                            // the last other reference to it. The timer ends when
                                            // the sprite is gone or tick returns true.
                                            if (!sprite || tick()) timer->end();
                                        });
    // On a sprite that is disposed already this runs at once, and the id returned belongs to a
    // timer that has ended.
    addOnRemovedFromStage([timer] { timer->end(); });
    return timer->id;
}

void UISprite::startLocalListener(std::string_view event, Action<const Value&> handler) {
    startLocalListener(
        event, [handler = std::move(handler)](std::string_view, const Value& data) { handler(data); });
}

void UISprite::startLocalListener(std::string_view event, GlobalListener handler) {
    const ListenerId id = zunMixins::GLOBAL_SUBSCRIBE(
        event, whileAlive(this, [handler = std::move(handler)](UISprite&, std::string_view name,
                                                               const Value& data) { handler(name, data); }));
    // Keeps its own copy of the event's name, since the view passed in may not last until the
    // sprite leaves.
    addOnRemovedFromStage([event = std::string(event), id] { zunMixins::GLOBAL_UNSUBSCRIBE(event, id); });
}

void UISprite::finalize(bool includeAllChilds) {
    // Handlers and removal actions may drop the last reference to this sprite, so one is held
    // until the end.
    const Ref<UISprite> held = this;
    touched.clear();
    added_to_stage.clear();
    removed_from_stage.clear();
    runRemovalActions();
    if (const Ref<Image> image = std::exchange(inner_image, nullptr)) image->dispose();
    if (!includeAllChilds) return;

    // Walks a copy, because finalizing a child may change the list of children. A child that
    // cannot be finalized is passed over, together with what lies under it.
    for (const Ref<Node>& child : std::vector(children())) {
        if (auto* finalizable = dynamic_cast<IFinalizable*>(child.get())) finalizable->finalize(true);
    }
}

void UISprite::dispose() {
    if (isDisposed()) return;
    const Ref<UISprite> held = this;
    // Runs while the sprite does not yet count as disposed, so actions added by removal actions
    // are queued and not run on the spot; the second run below picks them up. A pinned sprite
    // finalizes its children too.
    finalize(isHardPinned);
    Node::dispose();
    // Those that the removal actions added.
    runRemovalActions();

    inner_image2.reset();
    if (!anydata.empty()) anydata = Value::record();
    // Empties the list before the objects are destroyed, so a destructor that looks at this
    // sprite's attachments finds none and not a half-cleared list.
    std::exchange(attachments_, {});
}

}  // namespace apsis
