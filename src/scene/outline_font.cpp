/*
 * Finds faces by name, maps characters to glyphs and blends glyph shapes into bitmaps, with
 * stb_truetype reading the outlines. A caller gets a face from find and asks it for a glyph, then
 * must draw the index with the font held in that glyph, since a fallback may have supplied it.
 * Drawing holds sizes to steps of 1/64 pixel so that finished masks can be reused. Glyphs,
 * kernings and masks are cached per face.
 */
#include "scene/outline_font.h"

#include <stb/stb_truetype.h>

#include <map>

#include "base/number.h"
#include "platform/bundle.h"
#include "platform/platform.h"
#include "scene/bitmap.h"
#include "scene/glyph_rules.h"
#include "scene/pixel_blend.h"

namespace apsis {
namespace {

constexpr size_t kMaxCachedMasks = 4096;
constexpr double kMaxPixelSize = 1024;
constexpr int kSizeSteps = 64;
constexpr float kCurveFlatness = 0.2f;
constexpr double kMissingAdvance = 0.5;

// Blending in sRGB thins light strokes on a dark ground, which is what nearly all our text is.
constexpr double kCoverageGamma = 0.85;

// A dot or slash could lead the path out of "fonts/", so load turns such names down before
// reading.
bool isPlainName(const std::string& name) {
    return name.find_first_of("./\\") == name.npos;
}

}  // namespace

OutlineFont* OutlineFont::load(const std::string& name) {
    static std::map<std::string, std::unique_ptr<OutlineFont>> faces;
    if (const auto known = faces.find(name); known != faces.end()) return known->second.get();
    auto file = isPlainName(name) ? platform().bundle().read("fonts/" + name + ".ttf") : std::nullopt;
    if (!file) return nullptr;
    return faces.emplace(name, std::make_unique<OutlineFont>(std::move(*file))).first->second.get();
}

OutlineFont& OutlineFont::find(const std::string& name, bool bold, bool italic) {
    constexpr std::string_view kRegular = "-Regular";
    if ((bold || italic) && name.ends_with(kRegular)) {
        const std::string family = name.substr(0, name.size() - kRegular.size());
        // Bold wins when both are asked for: "Roboto-Regular" becomes "Roboto-Bold". Without that
        // sibling the regular face serves.
        if (OutlineFont* sibling = load(family + (bold ? "-Bold" : "-Italic"))) return *sibling;
    }
    if (OutlineFont* face = load(name)) return *face;
    if (name != kDefaultName) return find(kDefaultName, bold, italic);
    static OutlineFont blank({});
    return blank;
}

OutlineFont::OutlineFont(std::string file) : file_(std::move(file)) {
    auto info = std::make_unique<stbtt_fontinfo>();
    const auto* data = reinterpret_cast<const unsigned char*>(file_.data());
    // On failure info_ stays null and the metrics keep their defaults. On success stb_truetype
    // holds a pointer into file_, so those bytes must not change or move while info_ is in use.
    if (file_.empty() || !stbtt_InitFont(info.get(), data, 0)) return;
    info_ = std::move(info);
    unit_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1);
    int ascent = 0;
    int descent = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, nullptr);
    ascent_ = ascent * unit_;
    descent_ = -descent * unit_;
    x_height_ = heightOf(U'x');
    cap_height_ = heightOf(U'H');
}

OutlineFont::~OutlineFont() = default;

double OutlineFont::heightOf(char32_t code) const {
    int top = 0;
    stbtt_GetCodepointBox(info_.get(), code, nullptr, nullptr, nullptr, &top);
    return top * unit_;
}

OutlineFont::Glyph OutlineFont::ownGlyph(char32_t code) {
    if (!info_) return {this, 0, kMissingAdvance};
    const int index = stbtt_FindGlyphIndex(info_.get(), drawnAs(code));
    int advance = 0;
    stbtt_GetGlyphHMetrics(info_.get(), index, &advance, nullptr);
    return {this, index, advance * unit_};
}

const OutlineFont::Glyph& OutlineFont::glyph(char32_t code) {
    const auto [entry, is_new] = glyphs_.try_emplace(code);
    if (!is_new) return entry->second;
    Glyph& found = entry->second = ownGlyph(code);
    // Index 0 means that the font lacks the character. Asking the fallbacks through ownGlyph, not
    // glyph, keeps this from recursing.
    for (const char* fallback : {kDefaultName, kMonospaceName}) {
        if (found.index == 0) found = find(fallback).ownGlyph(code);
    }
    return found;
}

double OutlineFont::kerning(int left_index, int right_index) {
    // TrueType glyph indices fit in 16 bits, so each pair has its own key: 3 and 5 give 3 * 65536
    // + 5 = 196613.
    const auto [entry, is_new] = kernings_.try_emplace(static_cast<uint32_t>(left_index) << 16 | right_index);
    if (is_new && info_)
        entry->second = stbtt_GetGlyphKernAdvance(info_.get(), left_index, right_index) * unit_;
    return entry->second;
}

OutlineFont::Mask OutlineFont::rasterize(int index, double pixel_size, int phase) const {
    int left = 0, bottom = 0, right = 0, top = 0;
    if (!stbtt_GetGlyphBox(info_.get(), index, &left, &bottom, &right, &top)) return {};
    const double scale = pixel_size * unit_;
    const double shift = double(phase) / kSubpixelPhases;
    const HeightFit heights(x_height_ * pixel_size, cap_height_ * pixel_size);
    const auto fitted = [&](int y) {
        return static_cast<short>(std::lround(heights.fit(y * scale) / scale));
    };

    Mask mask;
    // Edges go outwards to whole pixels so that no partly covered one is lost: at scale 0.01 and
    // shift 0.25, x from 130 to 1230 spans 1.55 to 12.55, so left is 1 and width 12. Font y points
    // up and mask y down, hence the minus signs.
    mask.left = toInt(std::floor(left * scale + shift));
    mask.top = toInt(std::floor(-fitted(top) * scale));
    mask.width = toInt(std::ceil(right * scale + shift)) - mask.left;
    mask.height = toInt(std::ceil(-fitted(bottom) * scale)) - mask.top;
    mask.coverage.resize(static_cast<size_t>(mask.width) * mask.height);

    stbtt_vertex* outline = nullptr;
    const int count = stbtt_GetGlyphShape(info_.get(), index, &outline);
    // The points need the same fitting as the box above, or the outline would no longer match the
    // mask's rows.
    for (stbtt_vertex& vertex : std::span(outline, count)) {
        vertex.y = fitted(vertex.y);
        if (vertex.type == STBTT_vcurve) vertex.cy = fitted(vertex.cy);
    }
    stbtt__bitmap canvas{mask.width, mask.height, mask.width, mask.coverage.data()};
    stbtt_Rasterize(&canvas, kCurveFlatness, outline, count, scale, scale, shift, 0, mask.left, mask.top, 1,
                    nullptr);
    stbtt_FreeShape(info_.get(), outline);
    // An exponent below 1 strengthens partial coverage: 128 becomes 142, while 0 and 255 stay.
    for (uint8_t& value : mask.coverage) value = toByte(255 * std::pow(value / 255.0, kCoverageGamma));
    return mask;
}

void OutlineFont::draw(Bitmap& target, int index, double size, double x, double baseline, uint32_t color) {
    // The size in steps is part of the cache key: 12.5 at scale 2 is 25 pixels, or 1600 steps.
    // Anything under one pixel is not drawn, and larger sizes stop at 1024.
    const int steps = toInt(std::min(size * target.scale(), kMaxPixelSize) * kSizeSteps);
    if (!info_ || steps < kSizeSteps) return;
    const PenPosition pen(x * target.scale());
    // Emptying must come before the lookup, or the entry in use would be destroyed.
    if (masks_.size() >= kMaxCachedMasks) masks_.clear();
    const auto [entry, is_new] =
        masks_.try_emplace(uint64_t(steps) << 32 | (index * kSubpixelPhases + pen.phase));
    if (is_new) entry->second = rasterize(index, double(steps) / kSizeSteps, pen.phase);
    const Mask& mask = entry->second;

    Pixels& pixels = target.pixels();
    const double left = pen.pixel + mask.left;
    // Masks have phases across but not down, so the baseline must fall on a whole pixel.
    const double top = std::round(baseline * target.scale()) + mask.top;
    const PixelSpan columns(left, left + mask.width, pixels.width);
    const PixelSpan rows(top, top + mask.height, pixels.height);
    const Rgba ink = opaque(color);
    for (int y = rows.begin; y < rows.end && columns.begin < columns.end; ++y) {
        // Skips the part of the mask cut off by the bitmap's edge: with left at -3, reading starts
        // at mask column 3.
        const uint8_t* coverage = &mask.coverage[toInt(y - top) * mask.width + toInt(columns.begin - left)];
        uint8_t* pixel = pixels.at(columns.begin, y);
        for (int column = columns.begin; column < columns.end; ++column, ++coverage, pixel += 4) {
            if (*coverage) blendOver(pixel, ink.data(), *coverage);
        }
    }
}

}  // namespace apsis
