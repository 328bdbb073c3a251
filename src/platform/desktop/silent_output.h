// A sound card that nobody hears, for a machine without one and for the tests. It runs on the game's
// replaceable clock.
#pragma once

#include <cstdint>
#include <vector>

namespace apsis {

class Mixer;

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
