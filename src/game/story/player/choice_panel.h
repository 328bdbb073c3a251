// The row of buttons of a phrase that offers choices, and what pressing one does to the story's state.
#pragma once

#include <functional>

#include "display/sprite.h"
#include "game/story/player/phrase_expander.h"

namespace apsis {

class ChoicePanel final : public RefCounted {
public:
    struct Listener {
        std::function<void(int index)> onPressed;
        // After the choice's script has run. A button that is not active leaves the choice pending.
        std::function<void()> onHandled;
    };

    ChoicePanel(TalkSettings settings, TalkState state, Ref<UISprite> panel, Listener listener);

    // Throws MalformedPhrase.
    void offer(const Phrase& phrase);
    bool isPending() const { return is_pending_; }

private:
    // Gives the record, {active, visible}, that the choice's conditions have left.
    Value evaluate(const Value& choice) const;
    void addButton(int index, int count, const Value& choice, const Value& button_state);
    void press(int index, const Value& choice, const Value& button_state);
    void followLink(const std::string& url) const;
    std::string keyOf(const Value& choice) const;
    bool wasChosen(const Value& choice) const;

    const TalkSettings settings_;
    const TalkState state_;
    const Ref<UISprite> panel_;
    const Listener listener_;
    bool is_pending_ = false;
};

}  // namespace apsis
