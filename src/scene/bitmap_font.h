// A font whose glyphs are regions of its pictures, its pages, described in the BMFont XML format. Metrics are
// in logical pixels at the font's own size; the pages may be denser, as the "density" of its <common> element
// says.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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
        int page = 0;
        Rect region;   // On its page, in its pixels. Empty for a blank.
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

    // Finds a page by the file name that the description gives it, or gives null.
    using PageLookup = std::function<Ref<Bitmap>(const std::string& file)>;

    // Null without a usable description or any page. A glyph whose page is not found is left out, never
    // drawn from another page. A description that names no page has its page 0 in `page_named("")`.
    static Ref<BitmapFont> parse(const XmlNode& description, const PageLookup& page_named);
    // A font of one page, the first.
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
    // The files of the pages that the description names and that were not found, whose glyphs are left out.
    const std::vector<std::string>& missingPages() const { return missing_pages_; }

    // Averages the page down to exactly `scale` screen pixels to a logical one, `phase` steps into a pixel.
    Picture picture(const Glyph& glyph, double scale, int phase) const;

    Point offset;  // Moves every glyph.

private:
    // A page of white glyphs, as fonts' pages are, is kept as its alpha alone.
    struct Page {
        explicit Page(Ref<Bitmap> page);

        std::uint8_t inkAt(int x, int y) const;
        // A copy keeps the neighbours on the page out of the edges.
        Ref<Bitmap> regionPicture(const Rect& region) const;

        // Null when `ink` holds the page.
        Ref<Bitmap> bitmap;
        std::vector<std::uint8_t> ink;
        int width = 0;
        int height = 0;
        double scale = 1;
    };

    void readGlyphs(const XmlNode& description);
    void measureLetters();
    double heightOf(char32_t code) const;

    std::string name_;
    std::map<int, Page> pages_;
    std::vector<std::string> missing_pages_;
    double density_ = 1;
    double size_ = 0;
    double line_height_ = 0;
    double baseline_ = 0;
    double x_height_ = 0;
    double cap_height_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace apsis
