// Base64 with the standard alphabet and padding of RFC 4648.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace apsis {

class zunBase64 {
public:
    static constexpr std::string_view version = "1.0.0";

    static std::string encode(std::string_view text);
    static std::string encodeByteArray(std::span<const std::uint8_t> bytes);

    // Decoding passes over characters outside the alphabet and does without the padding.
    static std::string decode(std::string_view base64);
    static std::vector<std::uint8_t> decodeToByteArray(std::string_view base64);
};

}  // namespace apsis
