/*
 * Turns rich text into a sprite with a known size and a texture that is painted when the scene
 * asks for it. An update expands the shorthand tags, lays out the text as a shared, constant
 * picture, places the inline blocks in a layer above it, and gives the image a source that paints
 * the picture at the requested density. Labels that use the cache share pictures and textures
 * under a key made of the format and the text. Updates work only while the label is live, because
 * finalizing it drops the picture and the options.
 */
#include "ui/html_label.h"

#include <fmt/format.h>

#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "base/number.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/diagnostics.h"
#include "scene/raster_image.h"
#include "ui/inline_blocks.h"
#include "ui/taps.h"

namespace apsis {
namespace {

using SharedPicture = std::shared_ptr<const LabelPicture>;

constexpr int kLongestSpace = 10;
// From this level of `upd_inliners` on, a cached label that already has a picture accepts a new
// text. Any level above 0 rebuilds the inline blocks.
constexpr int kForceRender = 2;
constexpr const char* kBoxesSuffix = "_bnd";

zunRefCounter& instanceCounter() {
    static zunRefCounter counter("UIHtmlLabel");
    return counter;
}

std::optional<Shadow> shadowOf(const LabelOptions& options) {
    const auto& shadows = zunConfigs::STYLES.shadows;
    const int number = options.shadow.value_or(0);
    // Numbers start at 1, so 1 picks the first shadow. Zero, a negative number or one past the end
    // means no shadow.
    if (number <= 0 || static_cast<size_t>(number) > shadows.size()) return std::nullopt;
    return shadows[number - 1];
}

// Everything but the text that decides what a label's texture holds.
std::string cachePrefix(const LabelOptions& options) {
    const TextFormat format = options.textFormat();
    // An option that changes the painted result must be part of this key, or labels that look
    // different would share one texture. `wrap` and `expected_width` are read unchecked because
    // the constructor always fills them.
    return fmt::format("{}/{}/{}/{}/{}/{}/{}x{}/{}/{}:", format.font, format.size, format.color,
                       int(format.align), format.bold, *options.wrap, *options.expected_width,
                       options.expected_height.value_or(0), options.max_width.value_or(0),
                       options.shadow.value_or(0));
}

LabelField layOutField(const StyledText& text, const LabelOptions& options) {
    const double expected = *options.expected_width;
    // An expected width above 0 is fixed. Otherwise the label fits its text and the negative
    // amount is added: a text 80.4 wide with -5 gives 85, or 83 if `max_width` is 83.
    const double limit = expected > 0 ? expected : options.max_width.value_or(TextLayout::kNoWrap);
    TextLayout layout(text, *options.wrap ? limit : TextLayout::kNoWrap);
    // A fixed width gives way to a line that may not wrap.
    const double width = expected > 0 ? std::max(expected, layout.textWidth())
                                      : std::min(std::floor(layout.textWidth() - expected), limit);
    const double height = options.expected_height.value_or(0) > 0
                              ? *options.expected_height
                              : layout.textHeight() + 2 * LabelField::kGutter;
    // Lines can be aligned only now, since the final width depends on how wide the text came out.
    layout.alignIn(width);
    return {std::move(layout), {0, 0, width, height}};
}

Ref<Texture> makeTexture(const LabelPicture& picture, double density, const std::string& text) {
    try {
        return Texture::fromBitmap(*picture.paint(density));
    } catch (const std::exception& error) {
        // Textures are made while a frame is painted, when no dialog may open.
        zunFunctor::delayCall(1, [text, reason = std::string(error.what())] {
            // The text and the reason are copied into the call, as the exception no longer exists
            // when it runs.
            zunMixins::FATAL("Failed to create texture: " + text,
                             {.admin_warn = true,
                              .antispam = "UIHtmlLabel:texture upload",
                              .error_code = IConstants::ERRC_SYSTEM_GPUFAIL,
                              .exception = reason});
        });
        return nullptr;
    }
}

RasterImage::Source textureSource(SharedPicture picture, std::string text, std::string cache_key) {
    // The source holds its own share of the picture, so it can still paint after the label has
    // dropped it.
    return [=](double density) {
        if (cache_key.empty()) return makeTexture(*picture, density, text);
        Ref<Texture> texture = zunAssetMan::assetTexture(cache_key);
        // There is one cached texture per key, and another density replaces it. A failed texture
        // is stored as null, so the next request tries again.
        if (!texture || texture->scale() != density) {
            texture = makeTexture(*picture, density, text);
            zunAssetMan::assetSetTexture(cache_key, texture);
        }
        return texture;
    };
}

}  // namespace

Ref<UIHtmlLabel> UIHtmlLabel::create(const std::string& label, double label_ww, const LabelOptions& ovl) {
    return make<UIHtmlLabel>(label, label_ww, ovl);
}

// The caller's options win over the settings, and those win over the defaults given here.
// `label_ww` is among the defaults, so it counts only where no `expected_width` was set before.
UIHtmlLabel::UIHtmlLabel(const std::string& label, double label_ww, const LabelOptions& ovl)
    : options_(ovl.over(labelSettings().text_format)
                   .over({.align = TextAlign::Center, .expected_width = label_ww, .wrap = true})),
      html_renderlbl_(UISprite::create()),
      html_renderzit_(UISprite::create()),
      image_(make<RasterImage>()) {
    instanceCounter().watch(this);
    prepareTextFormat(options_);
    // A NaN or infinite width would spoil the layout; 0 makes the label fit its text.
    if (!std::isfinite(*options_.expected_width)) options_.expected_width = 0;
    if (options_.dbg_id) debug_id_ = *options_.dbg_id + ":" + nameOrUnknown(label);
    html_renderlbl_->addChild(image_);
    UISprite::addChild(html_renderlbl_);
    UISprite::addChild(html_renderzit_);
    // Comes after the layers are in place, since the update fills them.
    update_text(label);
    attachment<TapTarget>().tap_target = html_renderlbl_;
}

UIHtmlLabel::~UIHtmlLabel() = default;

std::string UIHtmlLabel::replace_autos(std::string text) {
    text = replaceAll(text, "<br>", "\n");
    // "<space3>" becomes three invisible characters. Widths above 10 are not replaced and stay in
    // the text.
    for (int width = 1; width <= kLongestSpace && apsis::contains(text, "<space"); ++width) {
        const std::string tag = width == 1 ? "<space>" : fmt::format("<space{}>", width);
        text = replaceAll(text, tag, std::string(width, CSS_INLINE_INVISCHAR));
    }
    return text;
}

bool UIHtmlLabel::update_text(const std::string& text, int upd_inliners) {
    if (state_ != State::Live || !zunHostSpecials::is3DActive()) return false;
    const bool use_cache = options_.use_cache.value_or(false);
    // Once rendered, a cached label ignores new texts below the force level.
    if (use_cache && picture_ && upd_inliners < kForceRender) return false;
    std::string replaced = replace_autos(text);
    // The comparison uses the expanded text, and it holds for forced updates too: an unchanged
    // text is never rendered again.
    if (picture_ && replaced == original_text_) return false;
    original_text_ = std::move(replaced);
    const Ref<UIHtmlLabel> held = this;  // Factories and the old blocks' removal actions may drop the label.

    const std::string key = use_cache ? cachePrefix(options_) + text : std::string();
    const SharedPicture* cached =
        use_cache ? zunAssetMan::assetAnydata<SharedPicture>(key + kBoxesSuffix) : nullptr;
    const bool is_known = cached != nullptr;
    picture_ = compose(is_known ? *cached : nullptr, upd_inliners > 0);
    if (use_cache && !is_known) zunAssetMan::assetSetAnydata(key + kBoxesSuffix, picture_);

    const Rect bounds = picture_->bounds();
    // The picture's bounds may begin left of or above the text's own origin. If they start at (-3,
    // -2), the blocks move by (3, 2) to stay in line with the text.
    html_renderzit_->setPosition(-bounds.topLeft());
    freezeDimensions(bounds.width, bounds.height);
    image_->show({0, 0, bounds.width, bounds.height}, textureSource(picture_, original_text_, key));
    return true;
}

SharedPicture UIHtmlLabel::compose(SharedPicture cached, bool rebuild_blocks) {
    const StyledText text = StyledText::html(original_text_, options_.textFormat());
    if (cached) {
        PictureLayers already_painted;
        // The picture is shared but the blocks are sprites of this label, so they are built again.
        // Their painted parts are already in the cached picture, and this second set is thrown
        // away.
        if (rebuild_blocks) parse_inline_stuff(text, cached->field, already_painted);
        return cached;
    }
    LabelPicture picture{layOutField(text, options_), {}, shadowOf(options_)};
    if (rebuild_blocks) {
        parse_inline_stuff(text, picture.field, picture.pictures);
    } else if (picture_) {
        // The blocks stay as they were, so the inline pictures painted with them are carried over
        // as well.
        picture.pictures = picture_->pictures;
    }
    return std::make_shared<const LabelPicture>(std::move(picture));
}

void UIHtmlLabel::parse_inline_stuff(const StyledText& text, const LabelField& field,
                                     PictureLayers& pictures) {
    // Old blocks are let go, not disposed: one may hold a widget of the caller's that the new text shows
    // again.
    html_renderzit_->removeChildren();
    placeInlineBlocks(text.tags, {field.box, &field, &pictures, *html_renderzit_, options_});
}

void UIHtmlLabel::finalize(bool includeAllChilds) {
    const Ref<UIHtmlLabel> held = this;
    const bool was_live = state_ == State::Live;
    // Set before the base class tears the sprite down, so that an update during this is refused. A
    // repeated call does no more than the base's part.
    if (was_live) state_ = State::Finalized;
    UISprite::finalize(includeAllChilds);
    if (!was_live) return;
    for (const Ref<UISprite>& layer : {html_renderzit_, html_renderlbl_}) {
        // The label's own two layers go with everything in them, whatever `includeAllChilds` says.
        layer->finalize(true);
        unchild(layer);
    }
    picture_.reset();
    // From here on `wrap` and `expected_width` are empty, and the state check in `update_text`
    // keeps them from being read.
    options_ = {};
}

void UIHtmlLabel::dispose() {
    const Ref<UIHtmlLabel> held = this;
    UISprite::dispose();
    // The state changes last: if the base class finalizes the label during disposal, `finalize`
    // still finds it live and does its full cleanup.
    state_ = State::Disposed;
}

std::string UIHtmlLabel::toString() const {
    const std::string& shown = debug_id_.empty() ? original_text_ : debug_id_;
    return fmt::format("[UIHtmlLabel: {}/f{}]", nameOrUnknown(shown), static_cast<int>(state_));
}

}  // namespace apsis
