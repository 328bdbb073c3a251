// Mixes all playbacks into one stereo stream. A sound card pulls that stream from its own thread; without
// one, `SilentOutput` pulls it by the clock.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio.h"
#include "platform/delivery_queue.h"

namespace apsis {

class Mixer : public Audio {
public:
    explicit Mixer(DeliveryQueue& queue) : queue_(queue) {}
    ~Mixer() override;

    Expected<std::shared_ptr<Sound>> load(std::string mp3) override;
    std::shared_ptr<SoundChannel> play(const std::shared_ptr<Sound>& sound, PlayOptions options) override;

    // Fills `samples` with the next frames, left and right in turn. May be called from any one thread.
    void mix(std::span<float> samples);
    // Lets that many frames pass without decoding them.
    void skip(std::size_t frames);

    // Frees the channels that have ended and queues their completions. Game thread only.
    void retireEnded();
    int playingCount() const;

private:
    class Voice;

    DeliveryQueue& queue_;
    std::mutex mutex_;  // Only the game thread changes `voices_`, so it reads them without the lock.
    std::vector<std::shared_ptr<Voice>> voices_;
};

// A sound card that nobody hears. It runs on the game's replaceable clock.
class SilentOutput {
public:
    explicit SilentOutput(Mixer& mixer);

    // Plays up to the present moment.
    void advance();

    // Until this is called nothing is decoded, which lets virtual time run at full speed.
    void startRecording();
    // What was played since the last call: 44,100 frames a second, left and right in turn.
    std::vector<float> takeRecording();

private:
    Mixer& mixer_;
    std::int64_t played_until_frame_;
    bool recording_ = false;
    std::vector<float> recorded_;
};

}  // namespace apsis
