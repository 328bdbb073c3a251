// One playable sound, streamed or embedded, with looping, a pause position, fades and a volume.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "audio/music_descriptor.h"
#include "base/ref.h"

namespace apsis {

class EmbeddedAsset;
class Sound;
class SoundChannel;

class zunSoundMusic : public RefCounted {
public:
    // Fade lengths count in units of which this much passes every 100 ms: 0.3 lasts about a second.
    static constexpr double fade_step = 0.03;
    // Both reach a running sound at its next change of volume.
    static inline int get_global_mute = 0;
    static inline double get_global_volume = 1;

    // Both stop and reset the sound, and make it active. A stream may be played at once: it sounds when its
    // data is there, and stays silent if that never comes.
    zunSoundMusic& loadEmbedded(const EmbeddedAsset& sound, bool looped = false);
    zunSoundMusic& loadStream(std::string url, bool looped = false, OnSoundError onError = {});

    // Does nothing for an inactive sound, or for one that was paused while it did not play.
    void play();
    void pause();
    // Rewinds. A sound that was playing becomes inactive, as it does at its end.
    void stop();
    // Cuts a running playback and plays from the start, also after the sound has ended.
    void restart();

    // A fade does not end an earlier one's timer: while two run, the fade goes twice as fast.
    void playFadeIn(double fade_length, double start_position_sec = -1);
    void playFadeOut(double fade_length, bool pause_instead = false);

    [[nodiscard]] double volume() const { return state_.volume; }
    // Held within 0..1 and applied at once.
    void setVolume(double volume);

    // The play position in seconds, or a little below 0 while nothing plays.
    [[nodiscard]] double channelTime() const;

    [[nodiscard]] bool active() const { return state_.active; }
    [[nodiscard]] bool playing() const { return playback_.has_value(); }
    [[nodiscard]] const std::string& sound_url() const { return state_.url; }
    // From the ID3 tags; empty when there are none.
    [[nodiscard]] std::string name() const;
    [[nodiscard]] std::string artist() const;

    void finalize(bool includeAllChilds = false);

private:
    static constexpr double kPausedIdle = -1;

    struct Fade {
        double left = 0;
        double total = 0;
    };
    struct Playback {
        double start_ms = 0;
        std::shared_ptr<SoundChannel> channel;  // Null until the stream has arrived.
    };
    // What loading a sound resets.
    struct State {
        std::shared_ptr<Sound> sound;
        std::string url;
        bool active = false;
        bool looped = false;
        double position_ms = 0;
        double volume = 1;
        double fade_factor = 1;
        Fade fade_in;
        Fade fade_out;
        bool pause_after_fade = false;
    };

    void reset(bool looped);
    void startChannel();
    void dropPlayback();
    void end();
    [[nodiscard]] double positionMs() const;
    [[nodiscard]] double wrappedIntoLoop(double position_ms) const;
    [[nodiscard]] double channelVolume() const;
    void applyVolume();
    void repeatFadeUpdate();
    // Whether no fade is left.
    bool updateFade();

    State state_;
    std::optional<Playback> playback_;
    int loads_ = 0;  // Tells the current stream's answer from an earlier one's.
};

}  // namespace apsis
