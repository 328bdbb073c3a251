// Short sounds at the volume of the effects option: embedded ones by id, streamed ones by URL.
#pragma once

#include <string>
#include <string_view>

#include "audio/sound_music.h"

namespace apsis {

class EmbeddedAsset;

struct SoundPlayOptions {
    bool important = false;  // Plays at the lowest volume while effects are off for a moment.
};

class zunSoundEffect {
public:
    // Both multiply the volume of every embedded effect.
    static inline double volume = 1;
    static inline double soundVolume = 1;

    // Plays an embedded sound, unless the same id played less than `min_pause_ms` ago. An empty id is
    // silence.
    static void soundPlay(std::string_view id, double min_pause_ms = 10, SoundPlayOptions ovl = {});

    // Streams an effect and returns it, or null when effects are off. With `use_cachedInsts` above 0, that
    // many players for the URL take turns, each cutting its previous playback.
    static Ref<zunSoundMusic> soundPlayUrl(const std::string& sfx_url, int use_cachedInsts = 0,
                                           OnSoundError onError = {});

    // Plays a sound once, over any earlier playbacks of it, whatever the effects option says.
    static void play(const EmbeddedAsset& sound, double vol = 1, double pan = 0);
};

}  // namespace apsis
