/*
 * Keeps a stack of weak references to buttons, so that one key press clicks the latest that is
 * still alive.
 */
#include "ui/escape_stack.h"

#include <vector>

#include "ui/button.h"

namespace apsis {

namespace {

// The newest is last.
std::vector<Weak<UIButton>>& escapeSequences() {
    static std::vector<Weak<UIButton>> buttons;
    return buttons;
}

void forget(const UIButton* button) {
    std::erase_if(escapeSequences(),
                  [&](const Weak<UIButton>& entry) { return entry.expired() || entry.is(button); });
}

}  // namespace

void EscapeStack::triggerOnEscape(const Ref<UIButton>& button) {
    if (!button) return;
    escapeSequences().push_back(button);
    button->addOnRemovedFromStage(whileAlive(button, [](UIButton& leaving) { forget(&leaving); }));
}

bool EscapeStack::pressNewest() {
    // Clears out dead entries, so the lock below gives a button.
    forget(nullptr);
    if (escapeSequences().empty()) return false;
    const Ref<UIButton> button = escapeSequences().back().lock();
    // Off the stack before the action, which may change the stack itself; a button that refuses
    // goes back on top.
    escapeSequences().pop_back();
    if (button->invokeAction()) return true;
    escapeSequences().push_back(button);
    return false;
}

}  // namespace apsis
