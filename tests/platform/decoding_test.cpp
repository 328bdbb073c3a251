/*
 * Feeds the inflater, the picture decoder and the address parser with good, cut, damaged and
 * oversized input. The tests share no state; packed data comes from deflatedForTest, and pictures
 * from savedByPython, which runs Python and returns the bytes of the file it saved. Bad input has
 * to come back as an empty or error result, not as an exception.
 */
#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/image_codec.h"
#include "platform/inflate.h"
#include "platform/url.h"
#include "support/deflate.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

// A picture saved by the Python imaging library, which shares no code with our encoder.
std::string savedByPython(std::string_view image, std::string_view file, std::string_view options = "") {
    const TempFolder folder;
    // The file's extension chooses the format. The shell sees the script in double quotes, so
    // image and options may hold single quotes only.
    const std::string command =
        fmt::format("/usr/bin/python3 -c \"from PIL import Image; Image.{}.save('{}', {})\"", image,
                    (folder / file).string(), options);
    EXPECT_EQ(std::system(command.c_str()), 0);
    return *readWholeFile(folder / file);
}

TEST(Inflate, ReadsWholeStreamsAndNoPartOfOne) {
    std::string varied;
    for (int i = 0; i < 300; ++i) varied += fmt::format("{{\"i\":{}}},", i * i);
    for (const std::string& data : {std::string(), std::string("[]"), varied, std::string(200'000, 'a')}) {
        for (const int level : {0, 1, 9}) {
            const std::string packed = deflatedForTest(data, level);
            EXPECT_EQ(inflateRaw(packed).toOptional(), data);
            // Cuts 1 to 40 bytes off the end, or fewer if the stream is shorter. A cut stream must
            // fail as a whole rather than give the data unpacked so far.
            for (std::size_t missing = 1; missing <= std::min<std::size_t>(packed.size(), 40); ++missing) {
                EXPECT_FALSE(inflateRaw(packed.substr(0, packed.size() - missing)))
                    << data.size() << " less " << missing;
            }
        }
    }
}

TEST(Inflate, StopsAtItsLimitAndAtGarbage) {
    const std::string packed = deflatedForTest(std::string(100'000, 'a'));
    // The limit itself is still allowed: 100,000 bytes pass at 100,000 and fail at 99,999.
    EXPECT_TRUE(inflateRaw(packed, 100'000));
    EXPECT_FALSE(inflateRaw(packed, 99'999));
    for (const char* garbage : {" [1]", "\xEF\xBB\xBF[1]", "<html>Bad gateway</html>"})
        EXPECT_FALSE(inflateRaw(garbage));
}

TEST(Pictures, EveryKindDecodesToPremultipliedRgba) {
    const struct {
        const char* image;
        const char* file;
        const char* options;
        Color argb;
    } cases[] = {
        {"new('RGBA', (5, 3), (255, 0, 0, 128))", "a.png", "", 0x80800000},
        {"new('RGB', (5, 3), (0, 255, 51)).convert('P')", "a.png", "", 0xFF00FF33},
        {"new('L', (5, 3), 77)", "a.png", "transparency=77", 0},
        {"new('RGB', (5, 3), (0, 0, 254))", "a.jpg", "quality=100", 0xFF0000FE},
        {"new('L', (5, 3), 77)", "a.jpg", "progressive=True", 0xFF4D4D4D},
    };
    // Colours are multiplied by their alpha: red 255 at alpha 128 becomes 128, hence 0x80800000.
    // Grey 77 is 4D in hex, and where the options name 77 as transparent, all four channels become
    // 0.
    for (const auto& [image, file, options, argb] : cases) {
        const auto pixels = decodeImage(savedByPython(image, file, options));
        ASSERT_TRUE(pixels) << image << ": " << pixels.error();
        EXPECT_EQ(pixels->argbAt(4, 2), argb) << image;
        // The encoder has to undo that multiplication, so that decoding its PNG gives the same
        // bytes again.
        EXPECT_EQ(decodeImage(*encodePng(*pixels))->rgba, pixels->rgba) << image;
    }
}

TEST(Pictures, CutBrokenAndOversizedOnesFail) {
    for (const char* file : {"a.png", "a.jpg"}) {
        const std::string whole = savedByPython("effect_noise((64, 48), 50)", file);
        EXPECT_TRUE(decodeImage(whole, 64));
        EXPECT_THAT(decodeImage(whole, 63).error(), testing::HasSubstr("too large"));
        for (std::size_t size = 0; size < whole.size() - 30; size += 7) {
            EXPECT_FALSE(decodeImage(whole.substr(0, size))) << file << " cut at " << size;
        }
        // Damage may go unnoticed in a JPEG, but must do no harm.
        for (std::size_t at = 0; at < whole.size(); at += 3) {
            std::string damaged = whole;
            // Flips all eight bits of one byte. The limit of 256 keeps a size that was damaged
            // into a huge one from being decoded.
            damaged[at] = static_cast<char>(~damaged[at]);
            (void)decodeImage(damaged, 256);
        }
    }
}

// A caller that needs fewer pixels gets a JPEG at the smallest of the decoder's steps that still has them,
// while its size in the file is what counts against the largest.
TEST(Pictures, AJpegDecodesNoLargerThanTheCallerNeeds) {
    const std::string jpeg = savedByPython("new('RGB', (1024, 512), (0, 0, 254))", "a.jpg", "quality=100");
    const std::string png = savedByPython("new('RGB', (1024, 512), (0, 0, 254))", "a.png");
    const struct {
        const std::string* file;
        int least_side;
        int width;
        int height;
    } cases[] = {{&jpeg, 0, 1024, 512},
                 {&jpeg, 100, 256, 128},
                 {&jpeg, 64, 128, 64},
                 {&jpeg, 400, 1024, 512},
                 {&png, 100, 1024, 512}};
    // The steps seen here halve the size: 1024 by 512, 512 by 256, 256 by 128, 128 by 64. The
    // shorter side has to reach least_side: for 100, 128 is enough and 64 is not; 64 is met
    // exactly; 400 needs the full size, since 256 falls short. A PNG keeps its size.
    for (const auto& [file, least_side, width, height] : cases) {
        const auto pixels = decodeImage(*file, 1024, least_side);
        ASSERT_TRUE(pixels) << least_side << ": " << pixels.error();
        EXPECT_EQ(std::pair(pixels->width, pixels->height), std::pair(width, height)) << least_side;
        EXPECT_EQ(pixels->argbAt(width / 2, height / 2), 0xFF0000FEu) << least_side;
    }
    EXPECT_THAT(decodeImage(jpeg, 1000, 100).error(), testing::HasSubstr("too large"));
}

TEST(Addresses, AreTakenApartOrRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"ws://game.test:8080/rt/sub?rtslots=a/b#top",
         "ws game.test 8080 game.test:8080 /rt/sub?rtslots=a/b"},
        {"HTTPS://game.test?a=1", "https game.test 443 game.test:443 /?a=1"},
        {"http://[::1]/", "http ::1 80 [::1]:80 /"},
        {"http://[::1]:81", "http ::1 81 [::1]:81 /"},
        {"http://", ""},
        {"http://host:/", ""},
        {"http://host:70000/", ""},
        {"http://trusted@evil/", ""},
        {"file:///etc/passwd", ""},
        {"???", ""},
    };
    const auto parts = [](const Url& url) {
        return fmt::format("{} {} {} {} {}", url.scheme, url.host, url.port, url.authority(), url.target());
    };
    // No expected text means refused: no host, an empty port, one above 65535, a user name, or a
    // scheme that is not taken. Accepted addresses get a lower-case scheme, the scheme's own port
    // if none is given and a path of / if it is missing, and lose the part after #.
    for (const auto& [text, expected] : cases) {
        const auto url = parseUrl(text);
        EXPECT_EQ(url ? parts(*url) : "", expected) << text;
    }
}

}  // namespace
}  // namespace apsis
