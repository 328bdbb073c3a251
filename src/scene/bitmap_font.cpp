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
    static std::map<std::string, Ref<BitmapFont>> fonts;
    return fonts;
}

}  // namespace

double BitmapFont::Glyph::kerningAfter(char32_t previous) const {
    const auto found = kernings.find(previous);
    return found == kernings.end() ? 0 : found->second;
}

Ref<BitmapFont> BitmapFont::parse(Ref<Bitmap> page, const XmlNode& description) {
    const XmlNode* info = description.child("info");
    const XmlNode* common = description.child("common");
    if (!page || !info || !common) return nullptr;
    auto font = make<BitmapFont>();
    const double density = font->density_ = std::max(common->number("density"), 1.0);
    font->name_ = info->attribute("face");
    font->page_ = std::move(page);
    font->size_ = std::abs(info->number("size"));
    font->line_height_ = common->number("lineHeight") / density;
    font->baseline_ = common->number("base", common->number("lineHeight")) / density;
    if (font->size_ == 0 || font->line_height_ <= 0) return nullptr;

    for (const XmlNode* entry : description.descendants("char")) {
        Glyph& glyph = font->glyphs_[toUint(entry->number("id"))];
        glyph.region = {entry->number("x"), entry->number("y"), entry->number("width"),
                        entry->number("height")};
        glyph.offset = Point(entry->number("xoffset"), entry->number("yoffset")) / density;
        glyph.advance = entry->number("xadvance") / density;
    }
    for (const XmlNode* entry : description.descendants("kerning")) {
        const auto second = font->glyphs_.find(toUint(entry->number("second")));
        if (second == font->glyphs_.end()) continue;
        second->second.kernings[toUint(entry->number("first"))] = entry->number("amount") / density;
    }
    font->keepInkOnly();
    font->measureLetters();
    return font;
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
    constexpr std::pair<char32_t, char32_t> kRanges[] = {{U' ', U'~'}, {U'Ё', U'ё'}};
    constexpr double kSize = 12, kCell = 18, kMargin = 2, kDensity = 2;
    constexpr int kGridSide = 14;

    OutlineFont& face = OutlineFont::find(OutlineFont::kDefaultName);
    auto font = make<BitmapFont>();
    font->name_ = kFallbackName;
    font->page_ = make<Bitmap>(kCell * kGridSide, kCell * kGridSide, kDensity);
    font->density_ = kDensity;
    font->size_ = font->baseline_ = kSize;
    font->line_height_ = std::ceil(kSize * (1 + face.descent()));
    for (const auto& [first, last] : kRanges) {
        for (char32_t code = first; code <= last; ++code) {
            const int slot = static_cast<int>(font->glyphs_.size());
            const Point corner = Point(slot % kGridSide, slot / kGridSide) * kCell;
            const OutlineFont::Glyph& outline = face.glyph(code);
            outline.font->draw(*font->page_, outline.index, kSize, corner.x + kMargin, corner.y + kSize,
                               kWhite);
            const double side = code == U' ' ? 0 : kCell * kDensity;
            font->glyphs_[code] = {{corner.x * kDensity, corner.y * kDensity, side, side},
                                   {-kMargin, 0},
                                   outline.advance * kSize,
                                   {}};
        }
    }
    font->keepInkOnly();
    font->measureLetters();
    add(kFallbackName, font);
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t code) const {
    auto found = glyphs_.find(code);
    if (found == glyphs_.end()) found = glyphs_.find(drawnAs(code));
    return found == glyphs_.end() ? nullptr : &found->second;
}

void BitmapFont::keepInkOnly() {
    const Pixels& pixels = page_->pixels();
    page_width_ = pixels.width;
    page_height_ = pixels.height;
    page_scale_ = page_->scale();
    for (std::size_t i = 0; i < pixels.rgba.size(); i += Pixels::kChannels) {
        const std::uint8_t alpha = pixels.rgba[i + 3];
        if (pixels.rgba[i] != alpha || pixels.rgba[i + 1] != alpha || pixels.rgba[i + 2] != alpha) return;
    }
    ink_.resize(pixels.rgba.size() / Pixels::kChannels);
    for (std::size_t i = 0; i < ink_.size(); ++i) ink_[i] = pixels.rgba[i * Pixels::kChannels + 3];
    page_ = nullptr;
}

std::uint8_t BitmapFont::inkAt(int x, int y) const {
    if (page_) return page_->pixels().at(x, y)[3];
    return ink_[static_cast<std::size_t>(y) * page_width_ + x];
}

// A copy keeps the neighbours on the page out of the edges.
Ref<Bitmap> BitmapFont::regionPicture(const Rect& region) const {
    const Rect area(region.x / page_scale_, region.y / page_scale_, region.width / page_scale_,
                    region.height / page_scale_);
    if (page_) return page_->copyArea(area);
    auto copy = make<Bitmap>(area.width, area.height, page_scale_);
    Pixels& pixels = copy->pixels();
    const int left = toInt(std::round(region.x));
    const int top = toInt(std::round(region.y));
    const PixelSpan columns(left, left + pixels.width, page_width_);
    const PixelSpan rows(top, top + pixels.height, page_height_);
    for (int y = rows.begin; y < rows.end; ++y) {
        for (int x = columns.begin; x < columns.end; ++x) {
            const std::uint8_t ink = inkAt(x, y);
            std::fill_n(pixels.at(x - left, y - top), Pixels::kChannels, ink);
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
    const PixelSpan columns(letter->region.x, letter->region.right(), page_width_);
    const PixelSpan rows(letter->region.y, letter->region.bottom(), page_height_);
    for (int y = rows.begin; y < rows.end; ++y) {
        uint8_t ink = 0;
        for (int x = columns.begin; x < columns.end; ++x) ink = std::max(ink, inkAt(x, y));
        if (ink > 0)
            return baseline_ - letter->offset.y - (y + 1 - ink / 255.0 - letter->region.y) / density_;
    }
    return 0;
}

BitmapFont::Picture BitmapFont::picture(const Glyph& glyph, double scale, int phase) const {
    const Rect& region = glyph.region;
    const double zoom = scale / density_;
    const double left = glyph.offset.x * scale + double(phase) / kSubpixelPhases;
    const double ascent = (baseline_ - glyph.offset.y) * scale;
    const HeightFit heights(x_height_ * scale, cap_height_ * scale);
    const Point corner(std::floor(left), std::floor(-heights.fit(ascent)));
    Pixels pixels(PixelSpan(0, left + region.width * zoom - corner.x, kMaxGlyphSide).end,
                  PixelSpan(0, -heights.fit(ascent - region.height * zoom) - corner.y, kMaxGlyphSide).end);

    const Ref<Bitmap> source = regionPicture(region);
    const auto columnEdge = [&](int x) { return (corner.x + x - left) / zoom; };
    const auto rowEdge = [&](int y) { return (ascent - heights.unfit(-corner.y - y)) / zoom; };
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const Rgba color =
                averageColor(source->pixels(), columnEdge(x), rowEdge(y), columnEdge(x + 1), rowEdge(y + 1));
            std::copy(color.begin(), color.end(), pixels.at(x, y));
        }
    }
    return {std::move(pixels), corner};
}

}  // namespace apsis
