#include "platform/desktop/silent_output.h"

#include <span>
#include <utility>

#include "base/clock.h"
#include "platform/desktop/mixer.h"
#include "platform/desktop/mp3_sound.h"

namespace apsis {
namespace {

std::int64_t clockFrame() {
    return currentClock().tickMs() * kSampleRate / kMsPerSecond;
}

}  // namespace

SilentOutput::SilentOutput(Mixer& mixer) : mixer_(mixer), played_until_frame_(clockFrame()) {}

void SilentOutput::advance() {
    const std::int64_t now = clockFrame();
    const std::int64_t due = now - std::exchange(played_until_frame_, now);
    if (due <= 0) return;
    const auto frames = static_cast<std::size_t>(due);
    if (recording_) {
        recorded_.resize(recorded_.size() + frames * kSamplesPerFrame);
        mixer_.mix(std::span(recorded_).last(frames * kSamplesPerFrame));
    } else {
        mixer_.skip(frames);
    }
}

void SilentOutput::startRecording() {
    advance();
    recording_ = true;
}

std::vector<float> SilentOutput::takeRecording() {
    advance();
    return std::exchange(recorded_, {});
}

}  // namespace apsis
