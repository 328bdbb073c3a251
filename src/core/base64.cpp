/*
 * Converts between bytes and Base64 by passing bits through a small buffer: one side shifts 8 bits
 * in and takes 6 out, the other does the reverse. In both directions only the lowest pending_bits
 * of the buffer still count; older bits may stay above them, and the mask or the cast to a byte
 * removes them.
 */
#include "core/base64.h"

namespace apsis {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPadding = '=';
constexpr int kDigitBits = 6;
constexpr int kByteBits = 8;
constexpr std::uint32_t kDigitMask = 0x3F;
constexpr std::size_t kGroupLength = 4;

}  // namespace

std::string zunBase64::encode(std::string_view text) {
    return encodeByteArray({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

std::string zunBase64::encodeByteArray(std::span<const std::uint8_t> bytes) {
    std::string base64;
    std::uint32_t pending = 0;
    int pending_bits = 0;
    for (const std::uint8_t byte : bytes) {
        pending = pending << kByteBits | byte;
        for (pending_bits += kByteBits; pending_bits >= kDigitBits; pending_bits -= kDigitBits) {
            base64 += kAlphabet[pending >> (pending_bits - kDigitBits) & kDigitMask];
        }
    }
    // The 2 or 4 bits left over are filled up with zeros on the right. "M" is 01001101: 010011
    // gives T, the remaining 01 becomes 010000 and gives Q, and padding makes it "TQ==".
    if (pending_bits > 0) base64 += kAlphabet[pending << (kDigitBits - pending_bits) & kDigitMask];
    while (base64.size() % kGroupLength != 0) base64 += kPadding;
    return base64;
}

std::string zunBase64::decode(std::string_view base64) {
    const std::vector<std::uint8_t> bytes = decodeToByteArray(base64);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> zunBase64::decodeToByteArray(std::string_view base64) {
    std::vector<std::uint8_t> bytes;
    std::uint32_t pending = 0;
    int pending_bits = 0;
    for (const char character : base64) {
        // Drops the filler bits, so that joined texts decode one after the other: "TQ==TQ==" gives
        // "MM".
        if (character == kPadding) pending_bits = 0;
        const std::size_t digit = kAlphabet.find(character);
        if (digit == std::string_view::npos) continue;

        pending = pending << kDigitBits | static_cast<std::uint32_t>(digit);
        pending_bits += kDigitBits;
        if (pending_bits >= kByteBits) {
            pending_bits -= kByteBits;
            // After "TQ" the buffer holds 12 bits, 0x4D0; shifting out the lower 4 leaves 0x4D,
            // "M".
            bytes.push_back(static_cast<std::uint8_t>(pending >> pending_bits));
        }
    }
    // Fewer than 8 bits left at the end make no byte, so a single digit decodes to nothing.
    return bytes;
}

}  // namespace apsis
