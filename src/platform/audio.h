// Sound output: MP3 sounds, played any number of times at once. Without a device all is silent, but
// positions advance and playbacks end on time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/expected.h"

namespace apsis {

struct SoundTags {
    std::string song_name;
    std::string artist;
};

// The data of one sound. It stays compressed and is decoded while it plays.
class Sound {
public:
    virtual ~Sound() = default;
    virtual double lengthMs() const = 0;
    virtual const SoundTags& tags() const = 0;
};

struct PlayOptions {
    // When the last play has reached its end; not after `stop`.
    std::function<void()> on_complete = {};
    double pan = 0;  // -1 is left, 1 is right.
    int plays = 1;   // Later plays begin at the sound's start, without a gap.
    double start_ms = 0;
    double volume = 1;
};

// One playback. It plays on, and keeps its sound alive, when the last handle to it is dropped.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    // Within the sound: it starts again from 0 with each play.
    virtual double positionMs() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setPan(double pan) = 0;
    virtual void stop() = 0;
};

class Audio {
public:
    static constexpr int kMaxChannels = 32;

    virtual ~Audio() = default;

    // Takes the bytes of an MP3 file, from the bundle or from a download.
    virtual Expected<std::shared_ptr<Sound>> load(std::string mp3) = 0;
    // Null when all channels are busy.
    virtual std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, PlayOptions options) = 0;
};

}  // namespace apsis
