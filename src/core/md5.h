// MD5 (RFC 1321) and HMAC-MD5 (RFC 2104), which the servers expect in session keys and command signatures.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace apsis {

class zunMd5 {
public:
    static constexpr int HEX_FORMAT_LOWERCASE = 0;
    static constexpr int HEX_FORMAT_UPPERCASE = 1;
    static constexpr const char* BASE64_PAD_CHARACTER_DEFAULT_COMPLIANCE = "";
    static constexpr const char* BASE64_PAD_CHARACTER_RFC_COMPLIANCE = "=";

    static inline int hexcase = HEX_FORMAT_LOWERCASE;
    static inline std::string b64pad = BASE64_PAD_CHARACTER_DEFAULT_COMPLIANCE;

    // Digests of a text's UTF-8 bytes: in hexadecimal, in Base64, or in the digits of any alphabet.
    static std::string hex_md5(std::string_view text);
    static std::string b64_md5(std::string_view text);
    static std::string any_md5(std::string_view text, std::string_view alphabet);
    static std::string encrypt(std::string_view text) { return hex_md5(text); }

    static std::string hex_hmac_md5(std::string_view key, std::string_view data);
    static std::string b64_hmac_md5(std::string_view key, std::string_view data);
    static std::string any_hmac_md5(std::string_view key, std::string_view data, std::string_view alphabet);

    // Whether hex_md5("abc") gives the test vector of RFC 1321, which is written in lower case.
    static bool md5_vm_test();

    // The steps of the above. "rstr" is a string of raw bytes, "binl" a list of little-endian words.
    using Word = std::uint32_t;
    using Words = std::vector<Word>;

    static std::string rstr_md5(std::string_view raw);
    static std::string rstr_hmac_md5(std::string_view raw_key, std::string_view raw_data);

    static std::string str2rstr_utf8(std::string_view text) { return std::string(text); }
    static std::string str2rstr_utf16le(std::string_view text);
    static std::string str2rstr_utf16be(std::string_view text);

    static std::string rstr2hex(std::string_view raw);
    static std::string rstr2b64(std::string_view raw);
    // The bytes as one big-endian number without leading zeros. Empty for an alphabet of fewer than two
    // digits.
    static std::string rstr2any(std::string_view raw, std::string_view alphabet);

    static Words rstr2binl(std::string_view raw);
    static std::string binl2rstr(const Words& words);
    static Words binl_md5(Words message, std::uint64_t length_in_bits);

    static Word md5_cmn(Word q, Word a, Word b, Word x, int s, Word t);
    static Word md5_ff(Word a, Word b, Word c, Word d, Word x, int s, Word t);
    static Word md5_gg(Word a, Word b, Word c, Word d, Word x, int s, Word t);
    static Word md5_hh(Word a, Word b, Word c, Word d, Word x, int s, Word t);
    static Word md5_ii(Word a, Word b, Word c, Word d, Word x, int s, Word t);
    static Word safe_add(Word x, Word y) { return x + y; }
    static Word bit_rol(Word word, int count);
};

}  // namespace apsis
