// Sound is checked where it leaves the game: each test sound is a pure tone, whose loudness can be picked out
// of the mixed output.
#pragma once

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
    double heard(double hertz) const { return volumeOfTone(recording_, hertz); }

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
