/*
 * Adds up all playing sounds into one stereo stream and reports to the game when they end. The
 * game thread starts voices in `play` and removes them in `retireEnded`, while another thread may
 * pull samples through `mix` or `skip`. The mutex guards the list of voices, and atomics carry
 * volume, pan, position and the playing flag between the threads. A voice that reaches its end
 * only clears its flag; its completion waits for the next `retireEnded`.
 */
#include "platform/desktop/mixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <utility>

#include "platform/desktop/mp3_sound.h"

namespace apsis {
namespace {

// Bounds the decoding buffer on the stack, here 1024 floats; longer requests are served block by
// block.
constexpr std::size_t kBlockFrames = 512;
// A change of volume glides over about 6 ms, because a step would click.
constexpr float kMaxGainStep = 1.0f / 256;

// Also turns NaN into the lower bound.
double bounded(double value, double low, double high) {
    // A comparison with NaN is false, which selects `low`.
    return value > low ? std::min(value, high) : low;
}

}  // namespace

// One playback. `playing_` only ever changes from true to false, so an ended or stopped voice
// cannot start again.
class Mixer::Voice : public SoundChannel {
public:
    Voice(std::shared_ptr<const Mp3Sound> sound, PlayOptions options)
        : sound_(std::move(sound)),
          on_complete_(std::move(options.on_complete)),
          position_(
              static_cast<std::size_t>(bounded(options.start_ms, 0, sound_->lengthMs()) * kFramesPerMs)),
          plays_left_(options.plays) {
        // Named with the class because virtual dispatch does not reach further than this class
        // during construction.
        Voice::setVolume(options.volume);
        Voice::setPan(options.pan);
    }

    double positionMs() const override { return static_cast<double>(position_) / kFramesPerMs; }
    bool isPlaying() const override { return playing_; }
    void setVolume(double volume) override { volume_ = static_cast<float>(bounded(volume, 0, 1)); }
    void setPan(double pan) override { pan_ = static_cast<float>(bounded(pan, -1, 1)); }

    // Dropping the callback means that a stopped sound does not report completion, not even if it
    // had ended and its report was still queued.
    void stop() override {
        playing_ = false;
        on_complete_ = nullptr;
    }

    void complete() {
        // The callback is taken out before the call, so it runs at most once and may itself call
        // `stop`.
        if (const auto on_complete = std::exchange(on_complete_, nullptr)) on_complete();
    }

    // `output` must hold whole frames. The decoder is opened at the first mix, so a voice that is
    // only skipped does without one.
    void addTo(std::span<float> output) {
        if (!stream_) stream_.emplace(sound_->data());
        std::array<float, kBlockFrames * kSamplesPerFrame> buffer;
        while (playing_ && !output.empty()) {
            // `advance` may wrap the position to 0 for the next play, so the start of this block
            // is saved first.
            const std::size_t first = position_;
            const std::size_t frames = advance(std::min(kBlockFrames, output.size() / kSamplesPerFrame));
            const auto block = std::span(buffer).first(frames * kSamplesPerFrame);
            stream_->read(first, block);
            addBlock(block, output);
            output = output.subspan(block.size());
        }
    }

    // A skip can span several plays. At frame 90 of 100 with two plays left, skipping 30 moves 10,
    // restarts and moves 20. Forgetting the gains lets the next audible block start at its target
    // volume without a glide.
    void skip(std::size_t frames) {
        while (playing_ && frames > 0) frames -= advance(frames);
        gains_.reset();
    }

private:
    using Gains = std::array<float, kSamplesPerFrame>;

    // Moves on by at most `frames`, stopping at the end of the sound; gives the distance.
    std::size_t advance(std::size_t frames) {
        // Blocks stop at the end of the sound, so a repeat begins in a block of its own and
        // follows without a gap.
        frames = std::min(frames, sound_->frames() - position_);
        position_ += frames;
        if (position_ == sound_->frames()) {
            if (plays_left_ > 1) {
                --plays_left_;
                position_ = 0;
            } else {
                playing_ = false;
            }
        }
        return frames;
    }

    void addBlock(std::span<const float> block, std::span<float> output) {
        const float pan = pan_;
        // Pan lowers only the opposite side: 0.5 at full volume gives 0.5 left and 1 right. At 0
        // both sides keep the full volume.
        const Gains target{volume_ * std::min(1.0f, 1 - pan), volume_ * std::min(1.0f, 1 + pan)};
        if (!gains_) gains_ = target;
        for (std::size_t i = 0; i < block.size(); ++i) {
            float& gain = (*gains_)[i % kSamplesPerFrame];
            gain += std::clamp(target[i % kSamplesPerFrame] - gain, -kMaxGainStep, kMaxGainStep);
            output[i] += block[i] * gain;
        }
    }

    // Declared before `position_`, whose initial value needs its length, and before `stream_`,
    // which reads its data and so must be destroyed first.
    const std::shared_ptr<const Mp3Sound> sound_;
    std::function<void()> on_complete_;  // The game thread's.

    std::atomic<bool> playing_ = true;
    std::atomic<std::size_t> position_;
    std::atomic<float> volume_ = 1;
    std::atomic<float> pan_ = 0;

    // The mixing thread's.
    int plays_left_;
    std::optional<Mp3Stream> stream_;
    std::optional<Gains> gains_;
};

// Channels that the game still holds then report that they have ended. No lock is taken, so no
// thread may be mixing by now.
Mixer::~Mixer() {
    for (const auto& voice : std::exchange(voices_, {})) voice->stop();
}

Expected<std::shared_ptr<Sound>> Mixer::load(std::string mp3) {
    return Mp3Sound::load(std::move(mp3));
}

std::shared_ptr<SoundChannel> Mixer::play(const std::shared_ptr<Sound>& sound, PlayOptions options) {
    auto mp3 = std::dynamic_pointer_cast<const Mp3Sound>(sound);
    // Ended voices that still await `retireEnded` do not count towards the limit. The caller has
    // to expect null.
    if (!mp3 || playingCount() >= kMaxChannels) return nullptr;
    auto voice = std::make_shared<Voice>(std::move(mp3), std::move(options));
    const std::lock_guard lock(mutex_);
    return voices_.emplace_back(std::move(voice));
}

void Mixer::mix(std::span<float> samples) {
    std::fill(samples.begin(), samples.end(), 0.0f);
    const std::lock_guard lock(mutex_);
    for (const auto& voice : voices_) voice->addTo(samples);
    // Only the sum is limited: two samples of 0.75 give 1.5 and become 1.
    for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::skip(std::size_t frames) {
    const std::lock_guard lock(mutex_);
    for (const auto& voice : voices_) voice->skip(frames);
}

void Mixer::retireEnded() {
    // Spares the mixing thread a wait for the lock when nothing has ended. A voice that ends just
    // after the count is found at the next call.
    if (playingCount() == std::ssize(voices_)) return;
    const std::lock_guard lock(mutex_);
    std::erase_if(voices_, [this](const std::shared_ptr<Voice>& voice) {
        if (voice->isPlaying()) return false;
        // Queued, not called here: a callback that plays a sound would need the mutex held here
        // and change the list during the loop. The captured pointer keeps the voice alive until
        // then.
        queue_.post([voice] { voice->complete(); });
        return true;
    });
}

int Mixer::playingCount() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& voice) { return voice->isPlaying(); }));
}

}  // namespace apsis
