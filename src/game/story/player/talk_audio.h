// The sounds and the three music channels of a talk.
#pragma once

#include <string>
#include <vector>

#include "game/story/player/phrase_expander.h"

namespace apsis {

class zunSoundMusic;

class TalkAudio {
public:
    explicit TalkAudio(TalkSettings settings) : settings_(std::move(settings)) {}

    // Starts and stops what the phrase asks for.
    void play(const Phrase& phrase);
    void stopAll();

    // An empty address returns to the text block's sound.
    void setPhraseSound(std::string url) { scene_state_textwallsfx_ = std::move(url); }
    void playPhraseSound() const;
    // Of a choice, of the end, and of an advance that is refused.
    void playPrompt() const;

private:
    void playSounds(const StoryEntries& sounds);
    void stopSounds();
    void playMusic(const Value& music, int channel) const;

    const TalkSettings settings_;
    // A sound that nobody holds plays on, out of reach.
    std::vector<Ref<zunSoundMusic>> sfx_active_;
    std::string scene_state_textwallsfx_;
};

}  // namespace apsis
