// What a screen hands in to have a track or a voice-over played.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace apsis {

// Told why a stream could not be loaded.
using OnSoundError = std::function<void(const std::string& error)>;

struct MusicDescriptor {
    // The new track starts at `factor` times the position of the playing one, plus `offset` seconds.
    struct RelativeSeek {
        double factor = 1;
        double offset = 0;
    };

    double beat_prediction_sec = 0;  // How long before each onset its beat event comes.
    std::string beat_url;            // The track's onset file.
    OnSoundError onError;
    std::optional<RelativeSeek> relativeSeek;
    double seek = -1;  // Where to start, in seconds; -1 keeps the position.
    int track = 0;     // The track number for the page's external player.
    std::string url;
    double volume = 1;  // `zunHostSpecials` sets it from the music option.
};

}  // namespace apsis
