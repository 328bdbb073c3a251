// Raw DEFLATE (RFC 1951), without a zlib or gzip header.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/expected.h"

namespace apsis {

inline constexpr std::size_t kMaxInflatedBytes = std::size_t{64} << 20;

// Fails for a stream that is broken, ends early or would grow beyond `max_bytes`.
Expected<std::string> inflateRaw(std::string_view compressed, std::size_t max_bytes = kMaxInflatedBytes);

}  // namespace apsis
