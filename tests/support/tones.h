// MP3 files of pure tones, made by the encoder that the content build uses.
#pragma once

#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/number.h"
#include "platform/files.h"

namespace apsis {

inline constexpr int kToneRate = 44100;
inline constexpr double kToneAmplitude = 0.25;

struct Tone {
    double hertz;
    double seconds;
};

// The tones one after another, in mono.
inline std::string tonesMp3(const std::vector<Tone>& tones, const std::string& lame_options = "") {
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        for (int i = 0; i < tone.seconds * kToneRate; ++i) {
            const double level = kToneAmplitude * std::sin(2 * kPi * tone.hertz * i / kToneRate);
            samples.push_back(static_cast<std::int16_t>(level * INT16_MAX));
        }
    }
    const auto file = std::filesystem::temp_directory_path() / ("apsis-tones-" + std::to_string(getpid()));
    const std::string command =
        "lame --quiet -r -s 44.1 -m m -q 9 -V 4 " + lame_options + " - '" + file.string() + "'";
    FILE* encoder = popen(command.c_str(), "w");
    if (encoder) fwrite(samples.data(), sizeof(std::int16_t), samples.size(), encoder);
    if (!encoder || pclose(encoder) != 0) throw std::runtime_error("could not run: " + command);

    std::string mp3 = *readWholeFile(file);
    std::filesystem::remove(file);
    return mp3;
}

// The volume at which such a tone was played into a stereo recording.
inline double volumeOfTone(const std::vector<float>& recording, double hertz) {
    std::complex<double> sum;
    const size_t frames = recording.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        sum +=
            std::polar(1.0, 2 * kPi * hertz * static_cast<double>(i) / kToneRate) * double{recording[2 * i]};
    }
    return 2 * std::abs(sum) / static_cast<double>(frames) / kToneAmplitude;
}

}  // namespace apsis
