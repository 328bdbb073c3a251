// MP3 sounds, decoded piece by piece with libmpg123.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/audio.h"

struct mpg123_handle_struct;

namespace apsis {

// Every sound is decoded to this format; a frame is one sample of each side.
inline constexpr int kSampleRate = 44100;
inline constexpr std::size_t kSamplesPerFrame = 2;
inline constexpr double kFramesPerMs = kSampleRate / 1000.0;

// A reading position in MP3 data, which must outlive it.
class Mp3Stream {
public:
    explicit Mp3Stream(std::string_view data);
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;
    ~Mp3Stream();

    // Walks the whole data and gives its length in frames.
    Expected<std::size_t> measure();
    SoundTags tags();
    // Decodes from `first_frame` on. What the data does not hold is silence.
    void read(std::size_t first_frame, std::span<float> samples);

private:
    struct Source;

    std::unique_ptr<Source> source_;
    mpg123_handle_struct* decoder_;
    std::size_t next_frame_ = 0;
};

class Mp3Sound : public Sound {
public:
    static Expected<std::shared_ptr<Sound>> load(std::string data);

    double lengthMs() const override { return static_cast<double>(frames_) / kFramesPerMs; }
    const SoundTags& tags() const override { return tags_; }
    std::size_t frames() const { return frames_; }
    std::string_view data() const { return data_; }

private:
    std::string data_;
    std::size_t frames_ = 0;
    SoundTags tags_;
};

}  // namespace apsis
