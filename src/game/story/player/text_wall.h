// Where the words of a talk stand. On the wall, bubbles come in at the bottom and the earlier ones climb, dim
// and leave; on the page, lines fill it from the top and start again when it is full.
#pragma once

#include <optional>
#include <vector>

#include "game/story/player/phrase_display.h"

namespace apsis {

class TextWall final : public RefCounted {
public:
    // Starts with bubbles, and teaches the labels the story's colour tags. The lines of the page keep clear
    // of the `controls` that lie over it.
    TextWall(TalkSettings settings, Ref<UISprite> wall, Ref<UISprite> page,
             const std::vector<Ref<UISprite>>& controls);

    Ref<PhraseDisplay> buildDisplay(const Phrase& phrase) const;
    // `is_lifted` says that room has been made already.
    void place(const Ref<PhraseDisplay>& display, bool replace, bool is_lifted);
    // Makes room for a new display or, without one, for the footer band.
    void shiftPrevPhrases(const Ref<PhraseDisplay>& incoming = nullptr);

    // Whether that changed the mode.
    bool toggleNVL(bool on);
    void removePrevPhrases();
    void markAllToLeave();
    void blurAll();

    Ref<PhraseDisplay> newest() const {
        return dialog_prev_phrases_.empty() ? nullptr : dialog_prev_phrases_.back();
    }
    const std::vector<HistoryEntry>& history_log() const { return history_log_; }

private:
    void shiftPage(const Ref<PhraseDisplay>& incoming);
    void keepClearOfControls(PhraseDisplay& line) const;
    void dropStrips();
    void applyLimit();
    void expire(PhraseDisplay& display);
    double liftForFooter() const;
    void lift(double amount);
    // A copy, for walks that remove.
    std::vector<Ref<PhraseDisplay>> newestFirst() const;

    const TalkSettings settings_;
    const Ref<UISprite> wall_;
    const Ref<UISprite> page_;
    std::vector<Weak<UISprite>> controls_;
    std::vector<Ref<PhraseDisplay>> dialog_prev_phrases_;  // Oldest first, and all of the current mode.
    std::vector<HistoryEntry> history_log_;
};

}  // namespace apsis
