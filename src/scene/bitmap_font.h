// A font whose glyphs are regions of one picture, described in the BMFont XML format. Metrics are in logical
// pixels at the font's own size; the picture may be denser, as the "density" of its <common> element says.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"
#include "base/pixels.h"
#include "base/ref.h"

namespace apsis {

class Bitmap;
class XmlNode;

class BitmapFont : public RefCounted {
public:
    struct Glyph {
        Rect region;   // On the page, in its pixels. Empty for a blank.
        Point offset;  // From the pen, at the top of the line.
        double advance = 0;
        std::unordered_map<char32_t, double> kernings;  // By the character before.

        double kerningAfter(char32_t previous) const;
    };

    // A glyph at one size on screen; `offset` leads from the pen, on the baseline, to the first pixel.
    struct Picture {
        Pixels pixels;
        Point offset;
    };

    // Null without a page or a usable description.
    static Ref<BitmapFont> parse(Ref<Bitmap> page, const XmlNode& description);
    // Makes the font known to `find`, in place of an earlier one of that name.
    static void add(const std::string& name, Ref<BitmapFont> font);
    static Ref<BitmapFont> find(const std::string& name);
    // A small font that is always there.
    static Ref<BitmapFont> fallback();

    const std::string& name() const { return name_; }
    double size() const { return size_; }
    double lineHeight() const { return line_height_; }
    // Below the top of the line; the line's height when the description gives none.
    double baseline() const { return baseline_; }
    const Glyph* glyph(char32_t code) const;

    // Averages the page down to exactly `scale` screen pixels to a logical one, `phase` steps into a pixel.
    Picture picture(const Glyph& glyph, double scale, int phase) const;

    Point offset;  // Moves every glyph.

private:
    void measureLetters();
    double heightOf(char32_t code) const;
    // A page of white glyphs, as fonts' pages are, is kept as its alpha alone.
    void keepInkOnly();
    std::uint8_t inkAt(int x, int y) const;
    Ref<Bitmap> regionPicture(const Rect& region) const;

    std::string name_;
    // Null when `ink_` holds the page.
    Ref<Bitmap> page_;
    std::vector<std::uint8_t> ink_;
    int page_width_ = 0;
    int page_height_ = 0;
    double page_scale_ = 1;
    double density_ = 1;
    double size_ = 0;
    double line_height_ = 0;
    double baseline_ = 0;
    double x_height_ = 0;
    double cap_height_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace apsis
