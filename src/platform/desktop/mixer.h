// Mixes all playbacks into one stereo stream, which a sound card pulls from its own thread, or
// `SilentOutput` by the clock.
#pragma once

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

}  // namespace apsis
