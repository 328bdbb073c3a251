/*
 * Turns a phrase's sound entries and its music keys into calls to the sound players. A phrase's
 * sounds are handled before its music. Sounds that start are kept in a list, so that an empty
 * entry in a later phrase, or the end of the talk, can stop them. Music is not held here: the host
 * is told the channel number and what to play on it.
 */
#include "game/story/player/talk_audio.h"

#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "audio/sound_effect.h"
#include "base/text.h"
#include "core/mixins.h"

namespace apsis {
namespace {

constexpr const char* kMusicKeys[] = {"music", "music2", "music3"};  // By channel.
constexpr int kChannels = std::ssize(kMusicKeys);
constexpr int kBeatChannel = 0;
constexpr double kBeatPredictionSeconds = 0.05;
constexpr int kPhraseSoundPlayers = 10;

void onSndAssetLoadError(const std::string& error) {
    zunMixins::WARN("onSndAssetLoadError", error);
}

}  // namespace

void TalkAudio::play(const Phrase& phrase) {
    // With effects off the entries are not read at all, so an empty one stops nothing either.
    // Music does not depend on this setting here.
    if (zunHostSpecials::enableSfxE() > zunHostSpecials::HSOPT_STATE_0) playSounds(phrase.sounds);
    for (int channel = 0; channel < kChannels; ++channel) {
        // A phrase without the key leaves its channel alone, so music carries on from phrase to
        // phrase.
        if (const Value music = phrase[kMusicKeys[channel]]; !music.isNil()) playMusic(music, channel);
    }
}

void TalkAudio::stopAll() {
    stopSounds();
    for (int channel = 0; channel < kChannels; ++channel) {
        zunHostSpecials::soundToggle(zunHostSpecials::HSOPT_STATE_UNKNOWN, MusicDescriptor(), channel);
    }
}

void TalkAudio::playPhraseSound() const {
    const std::string url = settings_.unpackTextMacroc(
        scene_state_textwallsfx_.empty() ? settings_.textBlock()["text_sfx"] : scene_state_textwallsfx_);
    if (!url.empty())
        zunSoundEffect::soundPlayUrl(zunAssetMan::getFullUrl(url), kPhraseSoundPlayers, onSndAssetLoadError);
}

void TalkAudio::playPrompt() const {
    zunSoundEffect::soundPlay(settings_["choices_sfx"].textOr());
}

void TalkAudio::playSounds(const StoryEntries& sounds) {
    // Finished sounds go first, or the list would grow through the whole talk.
    std::erase_if(sfx_active_, [](const Ref<zunSoundMusic>& sound) { return !sound->playing(); });
    for (const StoryEntry& entry : sounds) {
        // Order matters: an empty entry before "a" silences the earlier sounds and then starts
        // "a", while after it "a" would be stopped too.
        if (const std::string url = wordAt(entry, 0); url.empty()) {
            stopSounds();
        } else if (const Ref<zunSoundMusic> sound = zunSoundEffect::soundPlayUrl(
                       zunAssetMan::getFullUrl(settings_.unpackTextMacroc(url)), 0, onSndAssetLoadError)) {
            sfx_active_.push_back(sound);
        }
    }
}

void TalkAudio::stopSounds() {
    for (const Ref<zunSoundMusic>& sound : std::exchange(sfx_active_, {})) sound->stop();
}

void TalkAudio::playMusic(const Value& music, int channel) const {
    MusicDescriptor track = {.onError = onSndAssetLoadError, .url = settings_.unpackTextMacroc(music["url"])};
    if (const Value seek = music["seek"]; seek.isList())
        track.relativeSeek = {seek[0].numberOr(1), seek[1].numberOr(0)};
    if (channel == kBeatChannel) {
        // The beat data lies beside the track: "theme.mp3" is paired with "theme.json".
        track.beat_url = replaceAll(track.url, ".mp3", ".json");
        track.beat_prediction_sec = kBeatPredictionSeconds;
    }
    zunHostSpecials::soundToggle(zunHostSpecials::HSOPT_STATE_UNKNOWN, std::move(track), channel);
}

}  // namespace apsis
