/*
 * Turns PNG and JPEG bytes into RGBA pixels with premultiplied alpha, and such pixels back into a
 * PNG. `decodeImage` picks the decoder by the first bytes. Both decoders read the header first and
 * check the size against `max_side` before they reserve memory for the pixels. Errors of either
 * library come back as a `Failure` with its message; for JPEG they get there by a `longjmp` from
 * the library's callbacks to the step that called it.
 */
#include "platform/image_codec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>

// After <cstdio>, which it needs and does not include.
#include <jpeglib.h>
//
#include <jerror.h>

#include <fmt/format.h>

namespace apsis {
namespace {

// The limit holds for each side alone, and a side of exactly `max_side` still passes.
Expected<Pixels> allocate(unsigned width, unsigned height, int max_side) {
    const auto limit = static_cast<unsigned>(max_side);
    if (width > limit || height > limit)
        return Failure{fmt::format("the picture is too large ({}x{})", width, height)};
    return Pixels(static_cast<int>(width), static_cast<int>(height));
}

// Owns what libpng attaches to the struct while reading, so that an early return, as for a picture
// that is too large, frees it too. A copy would free it twice.
struct PngImage : png_image {
    PngImage() : png_image{.version = PNG_IMAGE_VERSION} {}
    PngImage(const PngImage&) = delete;
    ~PngImage() { png_image_free(this); }
};

Expected<Pixels> decodePng(std::string_view bytes, int max_side) {
    PngImage image;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return Failure{image.message};
    auto pixels = allocate(image.width, image.height, max_side);
    if (!pixels) return pixels;

    // Has to be read before the next line replaces the file's format with the wanted one. An
    // opaque picture gets full alpha, for which premultiplying would change nothing.
    const bool has_alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGBA;
    // Without colour information in the file, libpng would take 16-bit samples as linear light and
    // so change their brightness.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&image, nullptr, pixels->rgba.data(), 0, nullptr))
        return Failure{image.message};
    if (has_alpha) pixels->premultiply();
    return pixels;
}

// libjpeg reports errors by a jump, so each step that can fail is a function without destructors to run.
class JpegReader {
public:
    // The error handler must be in place before the decoder is created, as creating it can already
    // fail. `client_data` leads the static callbacks back to this reader.
    JpegReader() {
        decoder_.err = jpeg_std_error(&errors_);
        decoder_.client_data = this;
        errors_.error_exit = &JpegReader::fail;
        errors_.emit_message = &JpegReader::note;
        progress_.progress_monitor = &JpegReader::limitScans;
    }
    JpegReader(const JpegReader&) = delete;
    // Also valid when creation failed or was not reached: the struct starts zeroed, and libjpeg
    // skips one without a memory manager.
    ~JpegReader() { jpeg_destroy_decompress(&decoder_); }

    Expected<Pixels> decode(std::string_view bytes, int max_side, int least_side) {
        if (!readHeader(bytes)) return Failure{message_};
        const unsigned limit = static_cast<unsigned>(max_side);
        // The size in the file counts, not the reduced one. `allocate` is sure to fail here and
        // words the message.
        if (decoder_.image_width > limit || decoder_.image_height > limit)
            return allocate(decoder_.image_width, decoder_.image_height, max_side);
        const unsigned denominator = scaleDown(least_side);
        // Rounds up as the decoder does: a side of 1001 at half size gives 501.
        const auto scaled = [denominator](unsigned side) { return (side + denominator - 1) / denominator; };
        auto pixels = allocate(scaled(decoder_.image_width), scaled(decoder_.image_height), max_side);
        if (pixels && !readRows(*pixels)) return Failure{message_};
        return pixels;
    }

private:
    // A small file of thousands of progressive scans would keep the decoder busy for minutes.
    static constexpr int kMaxScans = 100;

    bool readHeader(std::string_view bytes) {
        if (setjmp(escape_)) return false;
        jpeg_create_decompress(&decoder_);
        // Creating the decoder clears its struct except for `err` and `client_data`, so this must
        // come after it.
        decoder_.progress = &progress_;
        jpeg_mem_src(&decoder_, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&decoder_, TRUE);
        return true;
    }

    // The largest of the decoder's steps down that leaves `least_side` on the shorter side, which the
    // decoder takes when it starts.
    unsigned scaleDown(int least_side) {
        // With a shorter side of 1000 and a `least_side` of 200, halves (500) and quarters (250)
        // pass but eighths (125) do not, so the result is 4. A `least_side` of 0 keeps the full
        // size.
        constexpr unsigned kMostDenominator = 8;
        const unsigned shorter = std::min(decoder_.image_width, decoder_.image_height);
        unsigned denominator = 1;
        while (least_side > 0 && denominator < kMostDenominator &&
               shorter / (denominator * 2) >= static_cast<unsigned>(least_side))
            denominator *= 2;
        decoder_.scale_num = 1;
        decoder_.scale_denom = denominator;
        return denominator;
    }

    bool readRows(Pixels& pixels) {
        // A new landing point is needed, because the one set in `readHeader` died when that
        // function returned.
        if (setjmp(escape_)) return false;
        decoder_.out_color_space = JCS_EXT_RGBA;
        jpeg_start_decompress(&decoder_);
        // The rows are written straight into `pixels`, so a wider or taller output would run past
        // its memory.
        if (decoder_.output_width != static_cast<unsigned>(pixels.width) ||
            decoder_.output_height != static_cast<unsigned>(pixels.height)) {
            std::snprintf(message_, sizeof message_, "the decoder gives another size");
            return false;
        }
        for (int y = 0; y < pixels.height; ++y) {
            JSAMPROW row = pixels.at(0, y);
            jpeg_read_scanlines(&decoder_, &row, 1);
        }
        return true;
    }

    // libjpeg does not expect this handler to return. The message is formatted before the jump,
    // while the error's details are at hand.
    [[noreturn]] static void fail(j_common_ptr common) {
        auto& reader = *static_cast<JpegReader*>(common->client_data);
        common->err->format_message(common, reader.message_);
        std::longjmp(reader.escape_, 1);
    }

    // Missing data is only a warning to the library, which would paint the rest grey.
    static void note(j_common_ptr common, int level) {
        // Levels below zero are warnings. Other warnings are passed over in silence, and the
        // picture is still decoded.
        const int code = common->err->msg_code;
        if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) fail(common);
    }

    static void limitScans(j_common_ptr common) {
        // Scan 100 is still read, scan 101 ends the decoding. `fail` formats whatever `msg_code`
        // holds, so a code is set first.
        if (static_cast<JpegReader*>(common->client_data)->decoder_.input_scan_number <= kMaxScans) return;
        common->err->msg_code = JERR_NOT_COMPILED;
        fail(common);
    }

    jpeg_decompress_struct decoder_{};
    jpeg_error_mgr errors_{};
    jpeg_progress_mgr progress_{};
    std::jmp_buf escape_{};
    char message_[JMSG_LENGTH_MAX] = {};
};

}  // namespace

// `least_side` affects only JPEG, whose decoder can reduce while decoding; a PNG comes out at full
// size.
Expected<Pixels> decodeImage(std::string_view bytes, int max_side, int least_side) {
    if (bytes.starts_with(kPngSignature)) return decodePng(bytes, max_side);
    if (bytes.starts_with(kJpegSignature)) return JpegReader().decode(bytes, max_side, least_side);
    return Failure{"not a PNG or JPEG picture"};
}

Expected<std::string> encodePng(const Pixels& pixels) {
    // PNG stores colours not multiplied by alpha. The conversion works in place, hence the copy.
    Pixels straight = pixels;
    straight.unpremultiply();

    PngImage image;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    // An upper bound for the file. Writing replaces `size` with the real length, to which the
    // string is then cut.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.rgba.data(), 0, nullptr)) {
        return Failure{image.message};
    }
    bytes.resize(size);
    return bytes;
}

}  // namespace apsis
