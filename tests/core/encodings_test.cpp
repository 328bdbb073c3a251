/*
 * Checks the base64, MD5, HMAC, CRC and transliteration helpers against fixed strings, then sweeps
 * mixed Cyrillic and emoji text through them at every length. A sweep joins its many results into
 * one string and compares a single MD5 of it, so it can be relied on only when the plain MD5 tests
 * pass. The output settings of zunMd5 are static and shared by all the tests here, so a test that
 * changes them has to put them back.
 */
#include <gmock/gmock.h>

#include "base/text.h"
#include "core/base64.h"
#include "core/md5.h"
#include "core/number_util.h"
#include "core/string_util.h"
#include "core/translit.h"

namespace apsis {
namespace {

TEST(Base64, PassesTheVectorsOfRfc4648BothWays) {
    // The last two pairs show that raw bytes are encoded. "я🚀" is the UTF-8 bytes D1 8F F0 9F 9A
    // 80, which give "0Y/w" and "n5qA". FB FF splits into the six-bit values 62, 63 and 60, so it
    // covers both symbols that are neither letters nor digits.
    const std::pair<const char*, const char*> cases[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {"я🚀", "0Y/wn5qA"},
                                                         {"\xFB\xFF", "+/8="}};
    for (const auto& [text, base64] : cases) {
        EXPECT_EQ(zunBase64::encode(text), base64);
        EXPECT_EQ(zunBase64::decode(base64), text);
    }
    // Decoding skips what is not in the alphabet, here a line break, spaces and a Cyrillic letter,
    // and does without the closing "==": "Zm9v" gives "foo" and "Yg" gives "b".
    EXPECT_EQ(zunBase64::decode("Zm9v\r\n я Yg"), "foob");
}

TEST(Md5, PassesTheVectorsOfRfc1321AndPadsAtBlockEdges) {
    std::string digits;
    for (int i = 0; i < 8; ++i) digits += "1234567890";
    // MD5 adds at least one padding byte and an 8-byte length to the message and works in 64-byte
    // blocks. So 55 bytes is the longest text that fits one block, 56 bytes spill into a second,
    // and 64 bytes fill a block and leave the padding a block of its own. The 80 digits cross a
    // block edge with real data.
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {digits, "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {"я🚀", "ca17df908150d213f444b42e60da7721"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(zunMd5::hex_md5(text), digest) << text;
    EXPECT_TRUE(zunMd5::md5_vm_test());
}

TEST(Md5, PassesTheHmacVectorsOfRfc2202) {
    std::string counting;
    // Builds the 25-byte key 0x01 to 0x19.
    for (char byte = 1; byte <= 25; ++byte) counting += byte;
    // Keys and data such as repeated 0xAA or 0xDD are not valid UTF-8, so these digests come out
    // right only if the bytes pass through unchanged. The 80-byte keys are longer than MD5's
    // 64-byte block, and HMAC replaces such a key by its digest first.
    const struct {
        std::string key, data, digest;
    } cases[] = {
        {std::string(16, '\x0B'), "Hi There", "9294727a3638bb1c13f48ef8158bfc9d"},
        {"Jefe", "what do ya want for nothing?", "750c783e6ab0b503eaa86e310a5db738"},
        {std::string(16, '\xAA'), std::string(50, '\xDD'), "56be34521d144c88dbb8c733f0e8b3f6"},
        {counting, std::string(50, '\xCD'), "697eaf0aca3a3aea3a75164746ffaa79"},
        {std::string(16, '\x0C'), "Test With Truncation", "56461ef2342edc00f9bab995690efd4c"},
        {std::string(80, '\xAA'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "6b1ab7fe4bd7bf8f0b62e6ce61b9d0cd"},
        {std::string(80, '\xAA'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "6f630fad67cda0ee1fb1f562db3aa53e"},
    };
    for (const auto& c : cases) EXPECT_EQ(zunMd5::hex_hmac_md5(c.key, c.data), c.digest);
}

TEST(Md5, WritesDigestsInOtherForms) {
    // A digest of 16 bytes takes 22 base64 symbols; the two "=" that would fill the last group are
    // left out by default.
    EXPECT_EQ(zunMd5::b64_md5("abc"), "kAFQmDzST7DWlj99KOF/cg");
    // The whole digest is written as one large number in the base given by the length of the
    // alphabet. Leading zeros are lost: the digest of "a" starts with "0c", but its base 16 form
    // starts with "c" and has 31 digits. A value of zero still gives one digit, and an alphabet of
    // one symbol, which cannot serve as a base, gives an empty text.
    EXPECT_EQ(zunMd5::any_md5("abc", "0123456789"), "191415658344158766168031473277922803570");
    EXPECT_EQ(zunMd5::any_md5("a", "0123456789abcdef"), "cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(zunMd5::rstr2any(std::string(4, '\0'), "юя"), "ю");
    EXPECT_EQ(zunMd5::any_md5("abc", "x"), "");
    // The rocket becomes the surrogate pair D83D DE80; the little-endian form swaps the bytes
    // within each unit, not the units.
    EXPECT_EQ(zunMd5::rstr2hex(zunMd5::str2rstr_utf16be("я🚀")), "044fd83dde80");
    EXPECT_EQ(zunMd5::rstr2hex(zunMd5::str2rstr_utf16le("я🚀")), "4f043dd880de");

    // From here to the two lines that restore the defaults, every digest in the process is
    // affected. The checks between are EXPECT, not ASSERT, since a failed ASSERT would return
    // early and leave the changed settings to later tests.
    zunMd5::hexcase = zunMd5::HEX_FORMAT_UPPERCASE;
    zunMd5::b64pad = zunMd5::BASE64_PAD_CHARACTER_RFC_COMPLIANCE;
    EXPECT_EQ(zunMd5::hex_md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(zunMd5::b64_md5("abc"), "kAFQmDzST7DWlj99KOF/cg==");
    // The self-check depends on the settings too: it passes under the defaults, as an earlier test
    // shows, and fails under these.
    EXPECT_FALSE(zunMd5::md5_vm_test());
    zunMd5::hexcase = zunMd5::HEX_FORMAT_LOWERCASE;
    zunMd5::b64pad = zunMd5::BASE64_PAD_CHARACTER_DEFAULT_COMPLIANCE;
}

// Digests are of UTF-8, which has no form for half a surrogate pair.
bool cutsAPair(std::string_view text, int length) {
    // Looks at the last unit kept. A high surrogate there means that its low half was left out. In
    // "Ёж🚀" the rocket takes units 2 and 3, so a length of 3 cuts it, while 2 and 4 do not. Length
    // 0 has no last unit and counts as no cut.
    const int last = length > 0 ? unitAt16(text, length - 1) : 0;
    return last >= 0xD800 && last < 0xDC00;
}

// Stored flags and signatures are made of such texts cut anywhere, in the middle of a surrogate pair too.
// The expected values come from another implementation of each algorithm.
TEST(Encodings, AgreeOnEveryLengthAndCutOfCyrillicAndSurrogatePairs) {
    const std::string short_text = "Ёж🚀a—я😀Щ🚀z";
    const int expected_crc[] = {0,          82964945,   171214677,  323072865,  1624217808,
                                805720262,  641781312,  1149878697, 1374914451, 764375663,
                                1956739938, 2035111694, 1814714218, 707764175};
    const int count = length16(short_text);
    // An ASSERT, because the loop below reads expected_crc at every cut from 0 to count. The text
    // has 13 units, so 14 values are needed, and a shorter table would be read past its end.
    ASSERT_EQ(count + 1, std::ssize(expected_crc));
    for (int cut = 0; cut <= count; ++cut) {
        const std::string head = substr16(short_text, 0, cut);
        // The hash is taken over UTF-16 units, so it is defined for a head that ends in half a
        // pair, such as cut 3.
        EXPECT_EQ(zunNumberUtil::crc16(head), expected_crc[cut]) << cut;
        const std::string tail = zunStringUtil::right(short_text, count - cut);
        // The two parts are compared as UTF-16 units. When the cut falls inside a pair, the joined
        // bytes hold two halves written apart and need not equal the bytes of the whole character,
        // though the units are the same.
        EXPECT_EQ(toUtf16(zunStringUtil::limitString(short_text, cut, true, "") + tail), toUtf16(short_text))
            << cut;
    }

    std::string text, digests, bytes_base64;
    for (int i = 0; i < 3; ++i) text += "Щит и меч 🚀 — ёж";
    for (int length = 0; length <= length16(text); ++length) {
        if (cutsAPair(text, length)) continue;
        digests += zunMd5::hex_md5(substr16(text, 0, length));
    }
    // One digest stands for all the lengths, so a mismatch tells that some length went wrong but
    // not which.
    EXPECT_EQ(zunMd5::hex_md5(digests), "30f5a02203e37ac7c509a6f89b3a8353");

    // This loop counts bytes, not UTF-16 units, so it also stops inside a UTF-8 character; base64
    // has to carry any bytes.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), length);
        const std::string encoded = zunBase64::encodeByteArray(bytes);
        // Every started group of three bytes gives four symbols: 4 bytes give (4 + 2) / 3 * 4 = 8
        // in whole-number division.
        EXPECT_EQ(encoded.size(), (length + 2) / 3 * 4);
        EXPECT_EQ(zunBase64::decodeToByteArray(encoded), std::vector(bytes.begin(), bytes.end())) << length;
        bytes_base64 += encoded;
    }
    EXPECT_EQ(zunMd5::hex_md5(bytes_base64), "26fcba8f4dbc122d94324d63dfa5c211");

    std::string keys, hmacs;
    // Eight copies of 12 bytes make 96, so the growing key starts empty and passes the 64-byte
    // block, after which it is hashed before use.
    for (int i = 0; i < 8; ++i) keys += "ключ🔑";
    for (int length = 0; length <= length16(keys); ++length) {
        if (cutsAPair(keys, length)) continue;
        hmacs += zunMd5::hex_hmac_md5(substr16(keys, 0, length), text);
    }
    EXPECT_EQ(zunMd5::hex_md5(hmacs), "5dfb25297bc9ef71ecd25aaf6fa794d8");
}

TEST(Translit, WritesRussianInLatinAndReadsTheLongestFormsFirst) {
    // The two directions are not inverse: "Ё" is written as plain "E", and both "ъ" and the end of
    // "Щ" as an apostrophe.
    EXPECT_EQ(Translit::convertToTranslit("Щит Ёжика, объём 5 ok🚀"), "Sh'it Ezhika, ob'em 5 ok🚀");
    // "SHH" has to be tried before "SH", or the word would begin with "Ш" instead of "Щ".
    EXPECT_EQ(Translit::convertFromTranslit("SHHIT jozhika, OB#JOM 5"), "ЩИТ ёжика, ОБЪЁМ 5");
}

}  // namespace
}  // namespace apsis
