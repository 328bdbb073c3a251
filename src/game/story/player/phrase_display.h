// What one phrase looks like: a title band, a speech bubble with its icons, or a line of the page.
#pragma once

#include <optional>
#include <string>

#include "display/sprite.h"
#include "game/story/player/phrase_expander.h"
#include "game/story/player/speech_direction.h"
#include "ui/label_options.h"

namespace apsis {

// Below this graphics level the words change at once.
bool wallAnimates();

// A bubble's background, pivoted on its centre; none when the picture is missing. Its texture is made once.
Ref<UISprite> findTextBg(const std::string& picture, int ww, int hh, const Value& tint = {});

struct HistoryEntry {
    std::string text;
    std::string nick;
};

class PhraseDisplay final : public UISprite {
public:
    // With a `page_ww`, the text is a line of a page so wide. Throws MalformedPhrase.
    PhraseDisplay(const Phrase& phrase, const TalkSettings& settings, std::optional<int> page_ww);

    // The style's backgrounds for the usual heights, so that the first phrases need not draw any.
    static void prepareBackgrounds(const TalkSettings& settings);

    bool showsAnything() const { return history.has_value(); }
    bool isBubble() const { return static_cast<bool>(bubble_); }
    // A line of the page wraps its text anew at that width; anything else stays as it is.
    void wrapPageLine(int text_ww);

    void appear(bool replaces_another);
    // Takes on the look of an earlier phrase.
    void recede();
    void pulse(bool strongly);
    // The finishing strip, which then is the caller's; none if there is none left.
    Ref<UISprite> takeStrip() { return std::exchange(tx_subbg_, nullptr); }

    const SpeechDirection direction;
    std::optional<HistoryEntry> history;
    bool holds_reader = false;
    double expected_y = 0;          // Its top, once any lift that is running has ended.
    bool expected_selfdel = false;  // It leaves at the next shift.

private:
    struct Look;

    void addTitle(const Look& look, const std::string& title);
    void addPageLine(const Look& look, int page_ww);
    void addBubble(const Look& look);
    void addStrip(const std::string& picture);
    void addAvatar(const Look& look, const SpeechDirection::Icon& place);
    void addTapIcon(const Look& look);

    Ref<UISprite> bubble_;
    Ref<UISprite> phline_bg_inner_;
    Ref<UISprite> phline_text_;
    std::optional<LabelOptions> page_line_;  // How a line of the page sets its text.
    Ref<UISprite> page_nick_;
    Ref<UISprite> page_text_;
    Ref<UISprite> phline_avat_;
    Ref<UISprite> avatar_picture_;  // Pulses inside the avatar, so that a beat cannot undo its resting scale.
    Ref<UISprite> tap4cont_bt_;
    Ref<UISprite> tx_subbg_;
    std::optional<Point> avatar_rest_;  // Until the avatar has gone there.
};

}  // namespace apsis
