#include "ui/escape_stack.h"

#include <vector>

#include "display/modality.h"
#include "ui/button.h"

namespace apsis {

namespace {

struct Entry {
    Weak<UIButton> button;
    bool only_on_top = false;
};

// The newest is last.
std::vector<Entry>& escapeSequences() {
    static std::vector<Entry> entries;
    return entries;
}

void forget(const UIButton* button) {
    std::erase_if(escapeSequences(),
                  [&](const Entry& entry) { return entry.button.expired() || entry.button.is(button); });
}

bool answers(const Entry& entry, const Ref<UIButton>& button) {
    if (entry.only_on_top && Modality::modalityIsLocked(button)) return false;
    return button->invokeAction();
}

}  // namespace

void EscapeStack::triggerOnEscape(const Ref<UIButton>& button, bool only_on_top) {
    if (!button) return;
    escapeSequences().push_back({button, only_on_top});
    button->addOnRemovedFromStage(whileAlive(button, [](UIButton& leaving) { forget(&leaving); }));
}

bool EscapeStack::pressNewest() {
    forget(nullptr);
    if (escapeSequences().empty()) return false;
    const Entry entry = escapeSequences().back();
    const Ref<UIButton> button = entry.button.lock();
    escapeSequences().pop_back();
    if (answers(entry, button)) return true;
    escapeSequences().push_back(entry);
    return false;
}

}  // namespace apsis
