/*
 * Turns a text into tinted glyph pictures in two stages. Validation chooses the format, truncates
 * or wraps the text and keeps glyph positions in local units. Painting or counting then converts
 * these into stamps at the screen's pixel density, and the stamps are reused until the density or
 * the layout changes. Setters merely mark the layout as stale, so queries that depend on it
 * validate first.
 */
#include "ui/bitmap_font_renderer.h"

#include "base/text.h"
#include "scene/glyph_atlas.h"
#include "scene/glyph_rules.h"
#include "scene/render/painter.h"
#include "scene/scene.h"

namespace apsis {
namespace {

constexpr Point kBoldDirections[] = {{-1, -1}, {-1, 1}, {0, 1}, {0, -1}};

}  // namespace

PDBitmapFontRenderer::PDBitmapFontRenderer() {
    // Runs before the creator can call any setter, so settings made on the new renderer override
    // the provider's.
    if (globalStyleProvider) globalStyleProvider(*this);
    invalidate();
}

void PDBitmapFontRenderer::setTextFormatForState(const std::string& state, Format format) {
    state_formats_[state] = std::move(format);
    // Formats of other states do not affect what is shown now, so the layout is kept.
    if (state == context_.state) invalidate();
}

// Null when the state has no format, which sends `explicitFormat` on to its next choice.
auto PDBitmapFontRenderer::getTextFormatForState(const std::string& state) const -> Format {
    const auto found = state_formats_.find(state);
    return found == state_formats_.end() ? nullptr : found->second;
}

auto PDBitmapFontRenderer::explicitFormat() const -> Format {
    if (Format of_state = getTextFormatForState(context_.state)) return of_state;
    // A disabled control without a disabled format can still get the selected one.
    if (!context_.enabled && disabled_format_) return disabled_format_;
    return context_.selected && selected_format_ ? selected_format_ : text_format_;
}

auto PDBitmapFontRenderer::getTextFormatFromFontStyles() const -> Format {
    const FontStyles styles = font_styles_.value_or(FontStyles());
    return make<PDBitmapFontTextFormat>(BitmapFont::find(styles.font), styles.size, styles.color,
                                        styles.align, styles.leading);
}

void PDBitmapFontRenderer::refreshTextFormat() {
    format_ = explicitFormat();
    // Only font styles carry a vertical alignment, so a text with an explicit format stays at the
    // top. This must be read before the next line fills `format_`.
    vertical_align_ = !format_ && font_styles_ ? font_styles_->vertical_align : VerticalAlign::Top;
    if (!format_) format_ = getTextFormatFromFontStyles();
}

auto PDBitmapFontRenderer::currentTextFormat() const -> const Format& {
    ensureValid();
    return format_;
}

// Lays out the untruncated text apart from the stored layout and collects no glyphs. With both
// sizes given no layout is needed, and without a text the result is zero.
Point PDBitmapFontRenderer::measureText() const {
    if (explicit_width_ && explicit_height_) return {*explicit_width_, *explicit_height_};
    if (!text_ || !currentTextFormat()) return {};
    const BitmapTextLayout whole =
        layoutCharacters(toUtf16(*text_), *format_, lineLimit(), word_wrap_, nullptr);
    return {explicit_width_.value_or(whole.width), explicit_height_.value_or(whole.height)};
}

int PDBitmapFontRenderer::numLines() const {
    ensureValid();
    return layout_.num_lines;
}

double PDBitmapFontRenderer::baseline() const {
    return currentTextFormat() ? format_->font->baseline() * format_->scale() : 0;
}

void PDBitmapFontRenderer::validate() {
    refreshTextFormat();
    // Differs from any density in use, so the next `refreshStamps` rebuilds the stamps from the
    // new glyphs.
    density_ = 0;
    glyphs_.clear();
    layout_ = {};
    if (!text_) return;

    std::u16string text = toUtf16(*text_);
    const bool aligned = format_->align != TextAlign::Left;
    double limit = lineLimit();
    // Lines need a finite width to be aligned in. Without a limit that is the width of the text
    // itself, so a line of 80 beside one of 120 is centred within 120.
    if (aligned && std::isinf(limit)) limit = measureText().x;
    if (truncate_to_fit_ && !word_wrap_)
        text = getTruncatedText(text, *format_, limit, toUtf16(truncation_text_));
    layout_ = layoutCharacters(text, *format_, limit, word_wrap_, &glyphs_);

    origin_ = format_->font->offset * format_->scale() + Point(padding_, getVerticalAlignOffsetY());
    // Glyphs were aligned within the limit, but the node is only as wide as its text. With a limit
    // of 300 and a text of 120, centred glyphs move back by 90 and right-aligned ones by 180.
    if (aligned && !explicit_width_)
        origin_.x += (layout_.width - limit) / (format_->align == TextAlign::Center ? 2 : 1);
}

double PDBitmapFontRenderer::getVerticalAlignOffsetY() const {
    // Two lines of 30 in a height of 100 leave 40, so the text starts at 20 when centred and at 40
    // at the bottom. A text too tall for its height starts at the top.
    const double slack = explicit_height_.value_or(layout_.height) - layout_.num_lines * format_->lineStep();
    if (slack < 0 || vertical_align_ == VerticalAlign::Top) return 0;
    return vertical_align_ == VerticalAlign::Center ? slack / 2 : slack;
}

std::optional<Rect> PDBitmapFontRenderer::contentBounds() const {
    return Rect(0, 0, explicit_width_.value_or(layout_.width) + 2 * padding_,
                explicit_height_.value_or(layout_.height));
}

// Glyphs are made for the node's own scale but not its ancestors', which animations change every frame.
void PDBitmapFontRenderer::refreshStamps() {
    const double density = scene().contentScale() * std::abs(scaleY());
    if (std::exchange(density_, density) == density) return;
    stamps_.clear();
    // Written as a negation so that NaN ends here too, like a scale of 0, and leaves no stamps.
    if (!(density * format_->scale() > 0)) return;
    for (const CharLocation& location : glyphs_) addCharacterToBatch(location);
}

void PDBitmapFontRenderer::addCharacterToBatch(const CharLocation& location) {
    const BitmapFont::Glyph& glyph = *location.glyph;
    const auto& styles = format_->additional_style_perchar;
    const size_t index = location.original_index;
    // The list of styles may be shorter than the text; characters beyond it get the default style.
    const GlyphStyle style = index < styles.size() ? styles[index].value_or(GlyphStyle()) : GlyphStyle();
    if (glyph.region.empty() || !(style.scale > 0)) return;

    const double scale = format_->scale();
    const Point corner = origin_ + location.pen + glyph.offset * scale + Point(style.x, style.y);
    // A styled scale enlarges the glyph from its top left corner, so its baseline moves. With a
    // baseline of 20, an offset of 5 and a format scale of 1, a style scale of 2 turns the
    // baseline from 20 into 5 + 15 * 2 = 35.
    const Point on_baseline =
        corner + (Point(0, format_->font->baseline()) - glyph.offset) * scale * style.scale;
    const auto stampAt = [&](Point shift, Color tint) {
        // The fraction of a pixel goes into the choice of the picture, and the picture is then
        // placed on a whole pixel.
        const PenPosition pen((on_baseline.x + shift.x) * density_);
        const GlyphStamp stamp = glyphStamp(format_->font, glyph, scale * style.scale * density_, pen.phase);
        // Every glyph of a line must round alike, whatever error its own offsets left behind.
        const double row =
            std::round(static_cast<float>(on_baseline.y * density_)) + std::trunc(shift.y * density_);
        stamps_.push_back({stamp.texture, Point(pen.pixel, row) + stamp.offset, tint});
    };

    const Color tint = style.color.value_or(format_->color);
    // The shifted copies go in first, so the plain glyph is drawn over them. A negative bold
    // colour stands for the glyph's own.
    if (style.bold) {
        for (const Point direction : kBoldDirections) {
            stampAt(direction * *style.bold, style.bold_color < 0 ? tint : style.bold_color);
        }
    }
    stampAt({}, tint);
}

int PDBitmapFontRenderer::numStamps() {
    ensureValid();
    refreshStamps();
    return static_cast<int>(stamps_.size());
}

void PDBitmapFontRenderer::paint(Painter& painter) {
    refreshStamps();
    // Stamps are in screen pixels. Without snapping, dividing by the density brings them back to
    // local units.
    const Matrix from_pixels =
        pixel_snapping_ ? painter.pixelGrid(density_) : Matrix::scaling(1 / density_, 1 / density_);
    for (const Stamp& stamp : stamps_) {
        painter.draw(*stamp.texture, Matrix::translation(stamp.at.x, stamp.at.y).then(from_pixels),
                     {.tint = stamp.tint, .smoothing = smoothing_});
    }
}

}  // namespace apsis
