// A TrueType face from the game's own files, with a cache of its rasterised glyphs. Metrics are in ems.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace apsis {

class Bitmap;

class OutlineFont {
public:
    static constexpr const char* kDefaultName = "Roboto-Regular";
    static constexpr const char* kMonospaceName = "_typewriter";

    struct Glyph {
        OutlineFont* font = nullptr;  // Another face, when this one lacks the character.
        int index = 0;
        double advance = 0;
    };

    // The face in "fonts/NAME.ttf", else the default one. A name that ends in "-Regular" may have "-Bold" and
    // "-Italic" siblings. Faces live as long as the process.
    static OutlineFont& find(const std::string& name, bool bold = false, bool italic = false);

    explicit OutlineFont(std::string file);
    ~OutlineFont();

    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    const Glyph& glyph(char32_t code);
    double kerning(int left_index, int right_index);
    // `x` and `baseline` are in the target's logical pixels, and `size` is the em in them.
    void draw(Bitmap& target, int index, double size, double x, double baseline, uint32_t color);

private:
    struct Mask {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;
    };

    static OutlineFont* load(const std::string& name);
    Glyph ownGlyph(char32_t code);
    double heightOf(char32_t code) const;
    Mask rasterize(int index, double pixel_size, int phase) const;

    std::string file_;
    std::unique_ptr<stbtt_fontinfo> info_;  // Null for a face whose file is missing: it draws nothing.
    double unit_ = 0;
    double ascent_ = 1;
    double descent_ = 0;
    double x_height_ = 0;
    double cap_height_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, double> kernings_;
    std::unordered_map<uint64_t, Mask> masks_;
};

}  // namespace apsis
