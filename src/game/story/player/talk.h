// An open talk: walks its phrases, has each one shown and played, and decides whether the next follows at
// once or waits for the reader.
#pragma once

#include "game/story/game_comix.h"
#include "game/story/player/phrase_expander.h"
#include "game/story/player/talk_audio.h"
#include "game/story/player/talk_screen.h"
#include "game/story/player/tip.h"

namespace apsis {

class Cast;
class ChoicePanel;
class ReaderInput;
class Scenery;
class TextWall;

class Talk final : public RefCounted {
public:
    // Builds the screen, still without a phrase.
    Talk(const Value& phrases, TalkState state, TalkSettings settings, OnTalkClosed onOk);

    const Ref<UISprite>& root() const { return screen_.dialog_root; }

    // Shows phrases from the tip up to one that holds the reader. `manually` says that a tap or a key asked.
    // A phrase that fails is reported and stays at the tip.
    void showCurrentPhrase(bool manually = false);

private:
    // What a phrase asks of the flow.
    struct Outcome {
        bool holds_reader = false;
        bool prompts = false;  // The tap-to-continue label shows.
        bool moves_on = false;
    };

    // Whether the next phrase follows at once.
    bool step(bool manually);
    Outcome showPhrase(const Phrase& phrase, bool manually);
    void switchModeIfAsked();
    void showScene(const Value& scene);
    void runAction(const StoryEntry& action);
    void moveTip(const Outcome& outcome);
    void updateFooter(const Outcome& outcome);
    void showEnd();
    void callAttentionTo(const Ref<UISprite>& control) const;

    void countChoice(int index) const;
    void leaveChoice();
    void close(bool ok);

    const TalkState state_;
    const TalkSettings settings_;
    const OnTalkClosed onOk_;
    const TalkScreen screen_;
    const Ref<Scenery> scenery_;
    const Ref<Cast> cast_;
    const Ref<TextWall> wall_;
    const Ref<ChoicePanel> choices_;
    const Ref<ReaderInput> input_;
    PhraseExpander expander_;
    TalkAudio audio_;
    Tip tip_;
    // The wall has been lifted for the footer, which the next phrase replaces.
    bool isFromChoiceShooser_ = false;
    bool is_closed_ = false;
};

}  // namespace apsis
