// The background music of one channel, with cross-fades and beat events, and the process's one voice-over.
// Screens go through `zunHostSpecials`, which knows the player's options.
#pragma once

#include <string>

#include "audio/beats.h"
#include "audio/music_descriptor.h"
#include "audio/sound_music.h"

namespace apsis {

class zunSoundManager : public RefCounted {
public:
    // The length of a cross-fade, in the fade units of `zunSoundMusic`.
    static constexpr double soundFadeSec = 0.3;

    // Cross-fades to the track, or only changes the volume when it already plays. A track of the external
    // music service is handed to the hosting page instead.
    void startBgMusic(const MusicDescriptor& snd_ovl);
    void stopBgMusic(bool usingFade);

    // The current music, or null.
    [[nodiscard]] const Ref<zunSoundMusic>& bgsound() const { return bgsound_; }
    // Empty after a stop.
    [[nodiscard]] const std::string& lastMusicUrl() const { return last_music_url_; }

    // A voice-over that has finished does not play again until another was started or it was stopped.
    static void startBgVoiceover(const MusicDescriptor& snd_ovl);
    static void stopBgVoiceover();

    // One step of a beat tracker: broadcasts `EVNT_MUSIC_BEAT` on a beat, and is true when the music has
    // gone.
    bool makeBeatsWhile(const std::string& music_url, const Onsets& onsets, BeatCursor& context,
                        double prediction_sec) const;

private:
    void trackBeats(const MusicDescriptor& snd_ovl);

    Ref<zunSoundMusic> bgsound_;
    std::string last_music_url_;
    int beat_trackers_ = 0;  // Only the newest tracker runs, also when a track restarts within one frame.
};

}  // namespace apsis
