/*
 * Builds fonts from a description and its pages, or draws a small one itself, and renders single
 * glyphs at the size asked for. Parsing loads the pages first, then the metrics, the glyphs and
 * the kernings, and last measures two letters from their pixels. Those heights later steer how a
 * rendered glyph is fitted to the pixel grid. Fonts are shared by name through one registry.
 */
#include "scene/bitmap_font.h"

#include <map>

#include "base/number.h"
#include "scene/bitmap.h"
#include "scene/glyph_rules.h"
#include "scene/outline_font.h"
#include "scene/pixel_blend.h"
#include "scene/xml.h"

namespace apsis {
namespace {

constexpr const char* kFallbackName = "mini";
constexpr int kMaxGlyphSide = 512;

std::map<std::string, Ref<BitmapFont>>& registry() {
    // A local static is built at the first call, so fonts can be added whatever the order in which
    // other globals start up.
    static std::map<std::string, Ref<BitmapFont>> fonts;
    return fonts;
}

}  // namespace

double BitmapFont::Glyph::kerningAfter(char32_t previous) const {
    const auto found = kernings.find(previous);
    return found == kernings.end() ? 0 : found->second;
}

Ref<BitmapFont> BitmapFont::parse(const XmlNode& description, const PageLookup& page_named) {
    const XmlNode* info = description.child("info");
    const XmlNode* common = description.child("common");
    if (!info || !common) return nullptr;
    auto font = make<BitmapFont>();
    const std::vector<const XmlNode*> named = description.descendants("page");
    if (named.empty()) {
        // The pages live in a map, so their ids may have gaps. `emplace` keeps the first page when
        // an id comes twice.
        if (Ref<Bitmap> page = page_named("")) font->pages_.emplace(0, Page(std::move(page)));
    }
    for (const XmlNode* entry : named) {
        const std::string file = entry->attribute("file");
        if (Ref<Bitmap> page = page_named(file)) {
            font->pages_.emplace(toInt(entry->number("id")), Page(std::move(page)));
        } else {
            font->missing_pages_.push_back(file);
        }
    }
    if (font->pages_.empty()) return nullptr;

    // At least 1, so a missing or zero density cannot lead to a division by zero.
    const double density = font->density_ = std::max(common->number("density"), 1.0);
    font->name_ = info->attribute("face");
    font->size_ = std::abs(info->number("size"));
    font->line_height_ = common->number("lineHeight") / density;
    font->baseline_ = common->number("base", common->number("lineHeight")) / density;
    if (font->size_ == 0 || font->line_height_ <= 0) return nullptr;
    // Glyphs need the pages and the density, and the measuring needs the glyphs and the baseline,
    // so this order matters.
    font->readGlyphs(description);
    font->measureLetters();
    return font;
}

Ref<BitmapFont> BitmapFont::parse(Ref<Bitmap> page, const XmlNode& description) {
    const std::string first_file =
        description.descendant("page") ? description.descendant("page")->attribute("file") : "";
    // Other files get null and end up among the missing pages. If no page is named, both names are
    // empty and the page is still found.
    return parse(description, [&](const std::string& file) { return file == first_file ? page : nullptr; });
}

void BitmapFont::readGlyphs(const XmlNode& description) {
    for (const XmlNode* entry : description.descendants("char")) {
        const int page = toInt(entry->number("page"));
        if (pages_.find(page) == pages_.end()) continue;
        // A repeated id overwrites the earlier glyph. The region stays in page pixels, while the
        // offset and advance are divided down to logical ones.
        Glyph& glyph = glyphs_[toUint(entry->number("id"))];
        glyph.page = page;
        glyph.region = {entry->number("x"), entry->number("y"), entry->number("width"),
                        entry->number("height")};
        glyph.offset = Point(entry->number("xoffset"), entry->number("yoffset")) / density_;
        glyph.advance = entry->number("xadvance") / density_;
    }
    // Runs after the glyphs are read, because each pair is stored in its second glyph; pairs whose
    // second glyph was left out are dropped.
    for (const XmlNode* entry : description.descendants("kerning")) {
        const auto second = glyphs_.find(toUint(entry->number("second")));
        if (second == glyphs_.end()) continue;
        second->second.kernings[toUint(entry->number("first"))] = entry->number("amount") / density_;
    }
}

void BitmapFont::add(const std::string& name, Ref<BitmapFont> font) {
    registry()[name] = std::move(font);
}

Ref<BitmapFont> BitmapFont::find(const std::string& name) {
    const auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second;
}

Ref<BitmapFont> BitmapFont::fallback() {
    if (auto known = find(kFallbackName)) return known;
    // These hold 95 and 81 characters, 176 in all, which fit the 14 by 14 grid of 196 cells. More
    // ranges need a larger grid.
    constexpr std::pair<char32_t, char32_t> kRanges[] = {{U' ', U'~'}, {U'Ё', U'ё'}};
    constexpr double kSize = 12, kCell = 18, kMargin = 2, kDensity = 2;
    constexpr int kGridSide = 14;

    OutlineFont& face = OutlineFont::find(OutlineFont::kDefaultName);
    auto font = make<BitmapFont>();
    font->name_ = kFallbackName;
    const auto page = make<Bitmap>(kCell * kGridSide, kCell * kGridSide, kDensity);
    font->density_ = kDensity;
    font->size_ = font->baseline_ = kSize;
    font->line_height_ = std::ceil(kSize * (1 + face.descent()));
    for (const auto& [first, last] : kRanges) {
        for (char32_t code = first; code <= last; ++code) {
            // The number of glyphs so far is the next free cell, filled row by row: slot 15 is
            // column 1 of row 1, with its corner at (18, 18). It must be read before the glyph is
            // added below.
            const int slot = static_cast<int>(font->glyphs_.size());
            const Point corner = Point(slot % kGridSide, slot / kGridSide) * kCell;
            const OutlineFont::Glyph& outline = face.glyph(code);
            // The pen starts a margin inside the cell, so that strokes reaching left of it are not
            // cut off. The glyph's offset of `-kMargin` takes this back.
            outline.font->draw(*page, outline.index, kSize, corner.x + kMargin, corner.y + kSize, kWhite);
            // A space gets an empty region but keeps its advance.
            const double side = code == U' ' ? 0 : kCell * kDensity;
            font->glyphs_[code] = {0,
                                   {corner.x * kDensity, corner.y * kDensity, side, side},
                                   {-kMargin, 0},
                                   outline.advance * kSize,
                                   {}};
        }
    }
    // Comes after all the drawing, because a page may keep only a copy of the alpha and would miss
    // later strokes.
    font->pages_.emplace(0, Page(page));
    font->measureLetters();
    add(kFallbackName, font);
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t code) const {
    auto found = glyphs_.find(code);
    if (found == glyphs_.end()) found = glyphs_.find(drawnAs(code));
    return found == glyphs_.end() ? nullptr : &found->second;
}

BitmapFont::Page::Page(Ref<Bitmap> page) : bitmap(std::move(page)) {
    const Pixels& pixels = bitmap->pixels();
    width = pixels.width;
    height = pixels.height;
    scale = bitmap->scale();
    // In premultiplied white every channel equals the alpha. The first pixel that differs ends the
    // constructor with the bitmap kept and `ink` left empty.
    for (std::size_t i = 0; i < pixels.rgba.size(); i += Pixels::kChannels) {
        const std::uint8_t alpha = pixels.rgba[i + 3];
        if (pixels.rgba[i] != alpha || pixels.rgba[i + 1] != alpha || pixels.rgba[i + 2] != alpha) return;
    }
    ink.resize(pixels.rgba.size() / Pixels::kChannels);
    for (std::size_t i = 0; i < ink.size(); ++i) ink[i] = pixels.rgba[i * Pixels::kChannels + 3];
    // Lets go of the picture, now held in a quarter of the bytes, and marks `ink` as the one to
    // read.
    bitmap = nullptr;
}

std::uint8_t BitmapFont::Page::inkAt(int x, int y) const {
    if (bitmap) return bitmap->pixels().at(x, y)[3];
    return ink[static_cast<std::size_t>(y) * width + x];
}

Ref<Bitmap> BitmapFont::Page::regionPicture(const Rect& region) const {
    // The region counts page pixels, but bitmaps take logical sizes, so it is divided by the
    // page's scale.
    const Rect area(region.x / scale, region.y / scale, region.width / scale, region.height / scale);
    if (bitmap) return bitmap->copyArea(area);
    auto copy = make<Bitmap>(area.width, area.height, scale);
    Pixels& pixels = copy->pixels();
    // Rounded as `copyArea` does, so both kinds of page cut out the same pixels. Whatever reaches
    // beyond the page stays transparent.
    const int left = toInt(std::round(region.x));
    const int top = toInt(std::round(region.y));
    const PixelSpan columns(left, left + pixels.width, width);
    const PixelSpan rows(top, top + pixels.height, height);
    for (int y = rows.begin; y < rows.end; ++y) {
        for (int x = columns.begin; x < columns.end; ++x) {
            std::fill_n(pixels.at(x - left, y - top), Pixels::kChannels, inkAt(x, y));
        }
    }
    return copy;
}

void BitmapFont::measureLetters() {
    x_height_ = heightOf(U'x');
    cap_height_ = heightOf(U'H');
}

// A region may be padded and its first inked row only partly covered, so the top is read from the pixels.
double BitmapFont::heightOf(char32_t code) const {
    const Glyph* letter = glyph(code);
    if (!letter) return 0;
    const Page& page = pages_.at(letter->page);
    const PixelSpan columns(letter->region.x, letter->region.right(), page.width);
    const PixelSpan rows(letter->region.y, letter->region.bottom(), page.height);
    // Stops at the first row with ink, whose strongest pixel tells how much of the row is covered.
    // With a baseline of 12, density 2 and no offset, full ink in row 6 of the region gives 12 - 6
    // / 2 = 9; ink of 51 covers a fifth, so the top lies at 6.8 and the height is 8.6.
    for (int y = rows.begin; y < rows.end; ++y) {
        uint8_t ink = 0;
        for (int x = columns.begin; x < columns.end; ++x) ink = std::max(ink, page.inkAt(x, y));
        if (ink > 0)
            return baseline_ - letter->offset.y - (y + 1 - ink / 255.0 - letter->region.y) / density_;
    }
    return 0;
}

BitmapFont::Picture BitmapFont::picture(const Glyph& glyph, double scale, int phase) const {
    const Rect& region = glyph.region;
    // Screen pixels to one page pixel: a scale of 1.5 on a page of density 2 gives 0.75.
    const double zoom = scale / density_;
    const double left = glyph.offset.x * scale + double(phase) / kSubpixelPhases;
    const double ascent = (baseline_ - glyph.offset.y) * scale;
    const HeightFit heights(x_height_ * scale, cap_height_ * scale);
    // Heights count upwards from the baseline and pixels downwards, hence the minus sign. Flooring
    // gives a whole first pixel, and the fraction left over is made up for when the edges are
    // mapped back.
    const Point corner(std::floor(left), std::floor(-heights.fit(ascent)));
    Pixels pixels(PixelSpan(0, left + region.width * zoom - corner.x, kMaxGlyphSide).end,
                  PixelSpan(0, -heights.fit(ascent - region.height * zoom) - corner.y, kMaxGlyphSide).end);

    const Ref<Bitmap> source = pages_.at(glyph.page).regionPicture(region);
    const auto columnEdge = [&](int x) { return (corner.x + x - left) / zoom; };
    // Fitting changes the heights, so a row's edge goes back through `unfit` before it becomes a
    // place in the region. Columns are not fitted and need only the shift and the zoom.
    const auto rowEdge = [&](int y) { return (ascent - heights.unfit(-corner.y - y)) / zoom; };
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Averages exactly the part of the region that this screen pixel covers, so
            // neighbouring pixels share their edges and no ink is counted twice.
            const Rgba color =
                averageColor(source->pixels(), columnEdge(x), rowEdge(y), columnEdge(x + 1), rowEdge(y + 1));
            std::copy(color.begin(), color.end(), pixels.at(x, y));
        }
    }
    return {std::move(pixels), corner};
}

}  // namespace apsis
