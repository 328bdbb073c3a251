/*
 * Decodes MP3 data held in memory to stereo floats at one fixed rate. `Mp3Sound::load` keeps the
 * compressed bytes and uses a temporary `Mp3Stream` to check them, measure them and read their
 * tags. Each playback then opens a stream of its own over the same bytes, so several can play one
 * sound at different positions. libmpg123 reaches the data through the callbacks of `Source`, as
 * if it were a file.
 */
#include "platform/desktop/mp3_sound.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace apsis {
namespace {

// 32 MiB, for the compressed data.
constexpr std::size_t kMaxSoundBytes = std::size_t{32} << 20;
// A frame borrows bits from those before it, at a low bit rate from many. A seek that decodes too few of
// them first begins with a gap.
constexpr long kWarmUpFrames = 12;

std::string tagText(const mpg123_string* text) {
    return text && text->fill > 0 ? text->p : "";
}

// The old tags are Latin-1, padded with blanks or zeros.
template <std::size_t N>
std::string tagText(const char (&field)[N]) {
    // `strnlen` stops at the field's end, because a full field has no closing zero. If only blanks
    // remain, the search gives `npos`, which wraps to 0 with the 1 added, and the text becomes
    // empty.
    mpg123_string utf8;
    mpg123_init_string(&utf8);
    mpg123_store_utf8(&utf8, mpg123_text_latin1, reinterpret_cast<const unsigned char*>(field),
                      strnlen(field, N));
    std::string text = tagText(&utf8);
    mpg123_free_string(&utf8);
    return text.erase(text.find_last_not_of(' ') + 1);
}

}  // namespace

// The data as the file that the decoder expects.
struct Mp3Stream::Source {
    std::string_view data;
    std::size_t offset = 0;

    // Gives 0 at the end, which the decoder takes as the end of the file. `copy` would throw for
    // an offset past the end, but `seek` does not let one arise.
    static mpg123_ssize_t read(void* handle, void* buffer, std::size_t size) {
        auto& source = *static_cast<Source*>(handle);
        const std::size_t copied = source.data.copy(static_cast<char*>(buffer), size, source.offset);
        source.offset += copied;
        return static_cast<mpg123_ssize_t>(copied);
    }

    // The end itself is a valid target. A refused seek leaves the offset as it was.
    static off_t seek(void* handle, off_t distance, int whence) {
        auto& source = *static_cast<Source*>(handle);
        const auto size = static_cast<off_t>(source.data.size());
        const off_t origin = whence == SEEK_SET ? 0 : whence == SEEK_END ? size : off_t(source.offset);
        if (origin + distance < 0 || origin + distance > size) return -1;
        source.offset = static_cast<std::size_t>(origin + distance);
        return origin + distance;
    }
};

Mp3Stream::Mp3Stream(std::string_view data)
    : source_(std::make_unique<Source>(Source{data})), decoder_(mpg123_new(nullptr, nullptr)) {
    // Gapless decoding drops the silence that encoders add at both ends, where the file tells its
    // length; otherwise a repeated sound would pause at the seam.
    mpg123_param(decoder_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO, 0);
    mpg123_param(decoder_, MPG123_FORCE_RATE, kSampleRate, 0);
    mpg123_param(decoder_, MPG123_PREFRAMES, kWarmUpFrames, 0);
    // With all other formats ruled out, the decoder has to convert mono sounds and other rates to
    // this one.
    mpg123_format_none(decoder_);
    mpg123_format(decoder_, kSampleRate, MPG123_STEREO, MPG123_ENC_FLOAT_32);
    // No cleanup callback is given, since `source_` owns the handle. It outlives the decoder,
    // which the destructor's body deletes before the members go.
    mpg123_replace_reader_handle(decoder_, &Source::read, &Source::seek, nullptr);
    mpg123_open_handle(decoder_, source_.get());
}

Mp3Stream::~Mp3Stream() {
    mpg123_delete(decoder_);
}

Expected<std::size_t> Mp3Stream::measure() {
    // Asked before the scan, while the length still rests on the header; afterwards it is the
    // length really found.
    const off_t promised = mpg123_length(decoder_);
    // Stays at -1 if the file has no encoder's header.
    long encoder_delay = -1;
    mpg123_getstate(decoder_, MPG123_ENC_DELAY, &encoder_delay, nullptr);
    if (mpg123_scan(decoder_) != MPG123_OK) return Failure{"not an MP3 sound"};

    const off_t found = mpg123_length(decoder_);
    // Negative values are the library's error codes, so this covers them as well.
    if (found <= 0) return Failure{"the sound is empty"};
    // Only an encoder's header makes a promise; without one the first length is a guess.
    const bool has_header = encoder_delay >= 0;
    // If the header promises 441000 frames and the scan finds 300000, the sound is refused. More
    // than promised is accepted.
    if (has_header && found < promised) return Failure{"the sound is cut short"};
    return static_cast<std::size_t>(found);
}

SoundTags Mp3Stream::tags() {
    mpg123_id3v1* old_tags = nullptr;
    mpg123_id3v2* new_tags = nullptr;
    mpg123_id3(decoder_, &old_tags, &new_tags);
    SoundTags tags;
    // The old tags come first, so that the newer ones, which are not cut to a fixed width, replace
    // them field by field.
    if (old_tags) tags = {tagText(old_tags->title), tagText(old_tags->artist)};
    if (new_tags && new_tags->title) tags.song_name = tagText(new_tags->title);
    if (new_tags && new_tags->artist) tags.artist = tagText(new_tags->artist);
    return tags;
}

void Mp3Stream::read(std::size_t first_frame, std::span<float> samples) {
    // Reading on from the last position needs no seek, which would cost the warm-up frames again.
    if (first_frame != next_frame_) mpg123_seek(decoder_, static_cast<off_t>(first_frame), SEEK_SET);
    next_frame_ = first_frame + samples.size() / kSamplesPerFrame;

    // The decoder announces its format before the first samples, possibly without any data, so
    // that result means trying again. Any other result, be it success, the end or an error, leaves
    // the loop, and what is still unfilled becomes silence.
    for (int result = MPG123_NEW_FORMAT; result == MPG123_NEW_FORMAT && !samples.empty();) {
        std::size_t bytes = 0;
        result = mpg123_read(decoder_, samples.data(), samples.size_bytes(), &bytes);
        samples = samples.subspan(bytes / sizeof(float));
    }
    std::fill(samples.begin(), samples.end(), 0.0f);
}

Expected<std::shared_ptr<Sound>> Mp3Sound::load(std::string data) {
    if (data.size() > kMaxSoundBytes) return Failure{"the sound is too large"};
    auto sound = std::make_shared<Mp3Sound>();
    // The data must be in its final place before the stream opens, because the stream only refers
    // to it.
    sound->data_ = std::move(data);

    Mp3Stream stream(sound->data_);
    const auto frames = stream.measure();
    if (!frames) return Failure{frames.error()};
    sound->frames_ = *frames;
    sound->tags_ = stream.tags();
    return std::shared_ptr<Sound>(std::move(sound));
}

}  // namespace apsis
