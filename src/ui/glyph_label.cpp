/*
 * Makes labels that a bitmap-font renderer draws, each wrapped in a plain sprite. Creation stores
 * the renderer in the sprite's `anydata`, and an update finds it there by the same key, so a
 * sprite that was not made here is left unchanged.
 */
#include "core/configs.h"
#include "ui/bitmap_font_renderer.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr std::string_view kRendererKey = "glyph_label";

// Bitmap-font labels are sized against the alias "def", which is the font's own size.
double scaleFor(const Value& size) {
    const auto& sizes = zunConfigs::STYLES.sizes;
    const auto reference = sizes.find("def");
    const double scale = reference == sizes.end() ? 1 : size.toNumber() / reference->second;
    // With "def" at 20, a size of 30 gives 1.5. A reference of zero or a size that is no number
    // would give an infinite, NaN or zero scale, and the font's own size is used instead.
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

}  // namespace

Ref<UISprite> UIHtmlLabel::glyphLabelCreate(const std::string& text, double label_ww,
                                            const LabelOptions& ovl) {
    LabelOptions options = ovl.over(labelSettings().text_bfformat);
    prepareTextFormat(options);
    const double scale = scaleFor(options.size);
    const auto format =
        make<PDBitmapFontTextFormat>(BitmapFont::find(options.font.value_or("")), kNaN,
                                     convert2color(options.color), options.align.value_or(TextAlign::Center));

    const auto renderer = make<PDBitmapFontRenderer>();
    renderer->setText(format->parseText2HTMLStyles(text));
    renderer->setTextFormat(format);
    renderer->setWordWrap(options.wrap.value_or(true));
    // The width is set in the renderer's units, before scaling: 100 at a scale of 2 becomes 50.
    if (label_ww >= 0) renderer->setExplicitWidth(label_ww / scale);
    if (label_ww < 0) renderer->setPadding(-label_ww);
    renderer->setScale(scale);

    const Ref<UISprite> label = wrapAroundSprite(renderer);
    label->anydata.set(kRendererKey, renderer);
    return label;
}

// The renderer lays out whenever it is measured, so the new size is always known at once.
void UIHtmlLabel::glyphLabelUpdate(const Ref<UISprite>& tx_spr, const std::string& text, bool) {
    if (!tx_spr) return;
    if (const auto renderer = tx_spr->anydata[kRendererKey].object<PDBitmapFontRenderer>())
        renderer->setText(text);
}

}  // namespace apsis
