// Compresses as the servers do, for tests of what reads their answers.
#pragma once

#include <string>
#include <string_view>

#include <boost/beast/zlib/deflate_stream.hpp>

namespace apsis {

// The raw stream of zlib's usual window and memory, with no header or checksum.
inline std::string deflatedForTest(std::string_view data, int level = 6) {
    namespace zlib = boost::beast::zlib;
    constexpr int kWindowBits = 15;
    constexpr int kMemoryLevel = 8;
    zlib::deflate_stream stream;
    stream.reset(level, kWindowBits, kMemoryLevel, zlib::Strategy::normal);
    std::string output(stream.upper_bound(data.size()), '\0');
    zlib::z_params io{.next_in = data.data(),
                      .avail_in = data.size(),
                      .next_out = output.data(),
                      .avail_out = output.size()};
    boost::beast::error_code error;
    stream.write(io, zlib::Flush::finish, error);
    output.resize(io.total_out);
    return output;
}

}  // namespace apsis
