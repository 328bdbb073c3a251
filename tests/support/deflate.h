// Compresses as the servers do, for tests of what reads their answers.
#pragma once

#include <string>
#include <string_view>

#include <boost/beast/zlib/deflate_stream.hpp>

namespace apsis {

inline std::string deflatedForTest(std::string_view data, int level = 6) {
    namespace zlib = boost::beast::zlib;
    zlib::deflate_stream stream;
    stream.reset(level, 15, 8, zlib::Strategy::normal);
    std::string output(stream.upper_bound(data.size()), '\0');
    zlib::z_params io{.next_in = data.data(), .avail_in = data.size(), .next_out = output.data(), .avail_out = output.size()};
    boost::beast::error_code error;
    stream.write(io, zlib::Flush::finish, error);
    output.resize(io.total_out);
    return output;
}

}  // namespace apsis
