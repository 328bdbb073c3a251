// Sound is checked where it leaves the game: each test sound is a pure tone, whose loudness can be picked out
// of the mixed output.
#pragma once

#include <complex>

#include "assets/asset_fixture.h"
#include "audio/host_specials.h"
#include "base/number.h"
#include "support/fake_host.h"
#include "support/tones.h"

namespace apsis {

class AudioFixture : public AssetFixture {
protected:
    static constexpr double kLow = 500;
    static constexpr double kHigh = 1500;
    static constexpr double kVoice = 2500;

    AudioFixture() { machine.speakers().startRecording(); }

    // Plays on for a tenth of a second, for `heard` to examine.
    void listen() {
        machine.speakers().takeRecording();
        run(100);
        recording_ = machine.speakers().takeRecording();
    }

    // The volume at which a tone was played while we listened.
    double heard(double hertz) const {
        std::complex<double> sum;
        const size_t frames = recording_.size() / 2;
        for (size_t i = 0; i < frames; ++i) {
            sum += std::polar(1.0, 2 * kPi * hertz * static_cast<double>(i) / kToneRate) *
                   double{recording_[2 * i]};
        }
        return 2 * std::abs(sum) / static_cast<double>(frames) / kToneAmplitude;
    }

    double hear(double hertz) {
        listen();
        return heard(hertz);
    }

    FakeHost host;

private:
    std::vector<float> recording_;
};

MATCHER_P(IsAbout, volume, "") {
    return std::abs(arg - volume) < 0.06;
}

}  // namespace apsis
