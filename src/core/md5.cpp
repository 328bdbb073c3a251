/*
 * Computes MD5 and HMAC-MD5 digests and writes them in hexadecimal, Base64 or a given alphabet.
 * Raw bytes are packed into little-endian words and padded to whole blocks; each block is folded
 * into a four-word state, which is unpacked into the 16 bytes of the digest. The text-level
 * functions chain such a digest with one of the encoders. The letter case and the Base64 padding
 * are process-wide settings read at each encoding, so a change affects later results everywhere.
 */
#include "core/md5.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>

#include "base/text.h"
#include "core/base64.h"

namespace apsis {
namespace {

using Word = zunMd5::Word;
using Words = zunMd5::Words;

constexpr unsigned kByteBits = 8;
constexpr unsigned kWordBytes = 4;
constexpr unsigned kWordBits = kWordBytes * kByteBits;
constexpr unsigned kBlockWords = 16;
constexpr unsigned kBlockBytes = kBlockWords * kWordBytes;

// Step i of a round mixes in the message word (first_word + i * word_stride) mod 16.
struct Round {
    Word (*step)(Word a, Word b, Word c, Word d, Word x, int s, Word t);
    unsigned first_word;
    unsigned word_stride;
    std::array<int, 4> shifts;
};

// The second round, for example, reads words 1, 6, 11, 0, 5 and so on. Each stride is odd and so
// shares no factor with 16, which makes a round read every word of the block exactly once.
constexpr Round kRounds[] = {
    {zunMd5::md5_ff, 0, 1, {7, 12, 17, 22}},
    {zunMd5::md5_gg, 1, 5, {5, 9, 14, 20}},
    {zunMd5::md5_hh, 5, 3, {4, 11, 16, 23}},
    {zunMd5::md5_ii, 0, 7, {6, 10, 15, 21}},
};

// The whole part of 2^32 * |sin(step)|, for the steps 1 to 64.
constexpr Word kSines[] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391,
};

// Runs 64 steps over one block, which must have 16 readable words. The sine pointer is not reset
// between rounds, so each step gets its own constant.
void digestBlock(Words& state, const Word* block) {
    Word a = state[0], b = state[1], c = state[2], d = state[3];
    const Word* sine = kSines;
    for (const Round& round : kRounds) {
        for (unsigned i = 0; i < kBlockWords; ++i) {
            const Word word = block[(round.first_word + i * round.word_stride) % kBlockWords];
            const Word mixed = round.step(a, b, c, d, word, round.shifts[i % round.shifts.size()], *sine++);
            // The order matters: each of these lines reads the variable that the next one
            // overwrites.
            a = d;
            d = c;
            c = b;
            b = mixed;
        }
    }
    // The state from before the block is added back, modulo 2^32, which chains each block to those
    // before it.
    state = {state[0] + a, state[1] + b, state[2] + c, state[3] + d};
}

// Works on its own copy, so the HMAC can pad the same key twice.
std::string xored(std::string bytes, char pad) {
    for (char& byte : bytes) byte ^= pad;
    return bytes;
}

// A character beyond U+FFFF is a surrogate pair and so gives four bytes.
std::string utf16Bytes(std::string_view text, bool big_endian) {
    std::string raw;
    for (const char16_t unit : toUtf16(text)) {
        const auto high = static_cast<char>(unit >> kByteBits);
        const auto low = static_cast<char>(unit);
        raw += {big_endian ? high : low, big_endian ? low : high};
    }
    return raw;
}

// Divides a big-endian number in place and gives the remainder.
std::size_t divide(std::string& number, std::size_t divisor) {
    std::size_t remainder = 0;
    for (char& byte : number) {
        // Long division in base 256. Dividing the bytes 01 00 by 16 gives 0 remainder 1, then 256
        // / 16 = 16, so the number becomes 00 10 with remainder 0. The carried remainder is below
        // the divisor, so each quotient fits a byte.
        const std::size_t dividend = remainder << kByteBits | static_cast<unsigned char>(byte);
        byte = static_cast<char>(dividend / divisor);
        remainder = dividend % divisor;
    }
    return remainder;
}

}  // namespace

std::string zunMd5::hex_md5(std::string_view text) {
    return rstr2hex(rstr_md5(text));
}

std::string zunMd5::b64_md5(std::string_view text) {
    return rstr2b64(rstr_md5(text));
}

std::string zunMd5::any_md5(std::string_view text, std::string_view alphabet) {
    return rstr2any(rstr_md5(text), alphabet);
}

std::string zunMd5::hex_hmac_md5(std::string_view key, std::string_view data) {
    return rstr2hex(rstr_hmac_md5(key, data));
}

std::string zunMd5::b64_hmac_md5(std::string_view key, std::string_view data) {
    return rstr2b64(rstr_hmac_md5(key, data));
}

std::string zunMd5::any_hmac_md5(std::string_view key, std::string_view data, std::string_view alphabet) {
    return rstr2any(rstr_hmac_md5(key, data), alphabet);
}

bool zunMd5::md5_vm_test() {
    return hex_md5("abc") == "900150983cd24fb0d6963f7d28e17f72";
}

std::string zunMd5::rstr_md5(std::string_view raw) {
    // Widened before the multiplication, so the bit count does not overflow where size_t has 32
    // bits.
    return binl2rstr(binl_md5(rstr2binl(raw), std::uint64_t{raw.size()} * kByteBits));
}

std::string zunMd5::rstr_hmac_md5(std::string_view raw_key, std::string_view raw_data) {
    constexpr char kInnerPad = 0x36;
    constexpr char kOuterPad = 0x5C;
    // A key longer than 64 bytes is replaced by its 16-byte digest. Whatever is shorter than a
    // block is then filled up with zero bytes, and a key of exactly 64 bytes is used as it is.
    std::string key = raw_key.size() > kBlockBytes ? rstr_md5(raw_key) : std::string(raw_key);
    key.resize(kBlockBytes);
    return rstr_md5(xored(key, kOuterPad) + rstr_md5(xored(key, kInnerPad).append(raw_data)));
}

std::string zunMd5::str2rstr_utf16le(std::string_view text) {
    return utf16Bytes(text, false);
}

std::string zunMd5::str2rstr_utf16be(std::string_view text) {
    return utf16Bytes(text, true);
}

std::string zunMd5::rstr2hex(std::string_view raw) {
    std::string hex;
    for (const char byte : raw) hex += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return hexcase == HEX_FORMAT_UPPERCASE ? toUpper(hex) : hex;
}

std::string zunMd5::rstr2b64(std::string_view raw) {
    return replaceAll(zunBase64::encode(raw), "=", b64pad);
}

std::string zunMd5::rstr2any(std::string_view raw, std::string_view alphabet) {
    const std::u16string digits = toUtf16(alphabet);
    // A base of 0 would divide by zero, and a base of 1 would never shrink the number, so the loop
    // below would not end.
    if (digits.size() < 2) return {};

    std::string number(raw);
    std::u16string written;
    // At least one digit is written, so empty or all-zero input gives the alphabet's first digit.
    // Digits arrive lowest first, hence the reversal: the bytes 01 00 in the alphabet
    // "0123456789abcdef" become "100".
    do {
        written += digits[divide(number, digits.size())];
    } while (number.find_first_not_of('\0') != std::string::npos);
    std::reverse(written.begin(), written.end());
    return fromUtf16(written);
}

Words zunMd5::rstr2binl(std::string_view raw) {
    // Rounded up, so 5 bytes take 2 words. The unfilled bytes stay zero, which binl_md5 needs when
    // it sets the padding bit with an OR.
    Words words((raw.size() + kWordBytes - 1) / kWordBytes);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // "abc" becomes 0x00636261. Without the unsigned cast, a byte from 0x80 up could
        // sign-extend into its neighbours.
        words[i / kWordBytes] |= Word{static_cast<unsigned char>(raw[i])} << (i % kWordBytes * kByteBits);
    }
    return words;
}

// Gives whole words: a string whose length is no multiple of 4 comes back from rstr2binl with zero
// bytes at its end.
std::string zunMd5::binl2rstr(const Words& words) {
    std::string raw;
    for (const Word word : words) {
        for (unsigned shift = 0; shift < kWordBits; shift += kByteBits)
            raw += static_cast<char>(word >> shift);
    }
    return raw;
}

Words zunMd5::binl_md5(Words message, std::uint64_t length_in_bits) {
    // The padding is one set bit, zeros, and the length in the last two words of a block.
    constexpr Word kFirstBit = 0x80;
    const auto end_word = static_cast<std::size_t>(length_in_bits / kWordBits);
    // Leaves room for the set bit and the two length words. 55 bytes (end_word 13) still fit 16
    // words, while 56 bytes (end_word 14) need 32.
    message.resize(((end_word + 2) / kBlockWords + 1) * kBlockWords);
    // The remainder is taken before the shift. For the 24 bits of "abc", 0x80 moves up by 24 and
    // the word becomes 0x80636261.
    message[end_word] |= kFirstBit << length_in_bits % kWordBits;
    message.end()[-2] = static_cast<Word>(length_in_bits);
    message.end()[-1] = static_cast<Word>(length_in_bits >> kWordBits);

    Words state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    for (std::size_t at = 0; at < message.size(); at += kBlockWords) digestBlock(state, &message[at]);
    return state;
}

// The part that the four step functions share; q is the result of their bitwise mixing. The sums
// wrap modulo 2^32, as the algorithm requires.
Word zunMd5::md5_cmn(Word q, Word a, Word b, Word x, int s, Word t) {
    return safe_add(b, bit_rol(a + q + x + t, s));
}

// Each bit of b selects the bit of c where it is set and that of d where it is clear.
Word zunMd5::md5_ff(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return md5_cmn((b & c) | (~b & d), a, b, x, s, t);
}

// Here d selects: b where its bit is set, c where it is clear.
Word zunMd5::md5_gg(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return md5_cmn((b & d) | (c & ~d), a, b, x, s, t);
}

Word zunMd5::md5_hh(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return md5_cmn(b ^ c ^ d, a, b, x, s, t);
}

Word zunMd5::md5_ii(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
    return md5_cmn(c ^ (b | ~d), a, b, x, s, t);
}

Word zunMd5::bit_rol(Word word, int count) {
    return std::rotl(word, count);
}

}  // namespace apsis
