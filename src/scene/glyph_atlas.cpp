#include "scene/glyph_atlas.h"

#include <map>
#include <tuple>

namespace apsis {
namespace {

// One bitmap font at the few sizes that screens use fills a small part of this.
constexpr int kPageSide = 512;
// Keeps smoothing from reaching a neighbour while a text is turned or scaled.
constexpr int kGap = 2;

struct Atlas {
    Atlas(int width = kPageSide, int height = kPageSide) : width(width), height(height) {}

    struct Entry {
        Ref<BitmapFont> font;  // Keeps the key's address from being used again.
        GlyphStamp stamp;
    };

    // Glyphs fill shelves from left to right. False when the page is full.
    bool makeRoom(int width, int height) {
        if (x + width + kGap > this->width) {
            x = kGap;
            y += std::exchange(shelf_height, 0) + kGap;
        }
        shelf_height = std::max(shelf_height, height);
        return y + height + kGap <= this->height;
    }

    int width;
    int height;
    Ref<Texture> page = Texture::fromPixels(Pixels(width, height));
    std::map<std::tuple<const BitmapFont::Glyph*, double, int>, Entry> entries;
    int x = kGap;
    int y = kGap;
    int shelf_height = 0;
};

}  // namespace

GlyphStamp glyphStamp(const Ref<BitmapFont>& font, const BitmapFont::Glyph& glyph, double scale, int phase) {
    static Atlas atlas;
    const auto key = std::make_tuple(&glyph, scale, phase);
    if (const auto known = atlas.entries.find(key); known != atlas.entries.end()) return known->second.stamp;

    BitmapFont::Picture picture = font->picture(glyph, scale, phase);
    const int width = picture.pixels.width;
    const int height = picture.pixels.height;
    // A glyph that no shared page could hold gets a page of its own, and the shared one goes on.
    const bool alone = width + 2 * kGap > kPageSide || height + 2 * kGap > kPageSide;
    Atlas own(width + 2 * kGap, height + 2 * kGap);
    Atlas& target = alone ? own : atlas;
    while (!target.makeRoom(width, height)) atlas = Atlas();
    target.page->page().fillIn(target.x, target.y, std::move(picture.pixels));
    const GlyphStamp stamp{target.page->region(Rect(target.x, target.y, width, height).inflated(1, 1)),
                           picture.offset - Point(1, 1)};
    target.x += width + kGap;
    atlas.entries.emplace(key, Atlas::Entry{font, stamp});
    return stamp;
}

}  // namespace apsis
