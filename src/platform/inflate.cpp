#include "platform/inflate.h"

#include <algorithm>

#include <boost/beast/zlib/inflate_stream.hpp>

namespace apsis {
namespace {

namespace zlib = boost::beast::zlib;

constexpr std::size_t kFirstCapacity = 16 << 10;

// What was read, less the whole bytes that still wait in the bit buffer.
std::size_t bytesDecoded(const zlib::z_params& io) {
    constexpr unsigned kBufferedBitsMask = 63;
    return io.total_in - (static_cast<unsigned>(io.data_type) & kBufferedBitsMask) / 8;
}

}  // namespace

Expected<std::string> inflateRaw(std::string_view compressed, std::size_t max_bytes) {
    // The decoder fills its bit buffer ahead of need, so it would never reach the end of a stream that
    // stops at its last bit.
    constexpr std::size_t kLookAhead = 4;
    const std::string padded = std::string(compressed) + std::string(kLookAhead, '\0');

    zlib::inflate_stream stream;
    zlib::z_params io;
    io.next_in = padded.data();
    io.avail_in = padded.size();
    std::string output;
    for (;;) {
        const std::size_t written = io.total_out;
        output.resize(std::min(std::max(kFirstCapacity, written * 2), max_bytes + 1));
        io.next_out = output.data() + written;
        io.avail_out = output.size() - written;

        boost::beast::error_code error;
        stream.write(io, zlib::Flush::sync, error);
        if (io.total_out > max_bytes) return Failure{"the inflated data is too large"};
        if (error == zlib::error::end_of_stream) break;
        if (error && error != zlib::error::need_buffers) return Failure{error.message()};
        if (io.avail_out > 0) return Failure{"the compressed data ends early"};
    }
    if (bytesDecoded(io) > compressed.size()) return Failure{"the compressed data ends early"};
    output.resize(io.total_out);
    return output;
}

}  // namespace apsis
