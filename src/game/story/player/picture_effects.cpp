/*
 * Turns entries of story data, lists of words that begin with a name, into changes on a sprite.
 * Both modf methods join the caller's entries with those written into the address and carry them
 * out in that order. What has to outlast one call is kept in a record attached to the sprite
 * itself, so the methods can be const or static. That record makes order matter: a sprite is to be
 * marked full-size before its transitions run, and its state noted once it has been placed.
 */
#include "game/story/player/picture_effects.h"

#include <cmath>
#include <utility>

#include "anim/basic_anims.h"
#include "anim/pd_wrapper.h"
#include "assets/asset_man.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/number_util.h"
#include "core/string_util.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

constexpr double kLeastAdjustment = 0.01;
constexpr double kLeastGlidePx = 1;

struct StagePicture {
    // Empty until the state is noted, by rememberState() or by the first attachVfl2img(), which
    // has nothing earlier to go back to.
    std::optional<SpriteState> rest_state;
    bool is_full_size = false;
    // This flag and the next are set by the first entry of their kind and never cleared, even by a
    // forced call.
    bool had_vfl = false;
    bool had_gradient = false;
};

constexpr std::pair<std::string_view, BlendMode> kBlends[] = {
    {"blend_add", BlendMode::Add},
    {"blend_mul", BlendMode::Multiply},
    {"blend_screen", BlendMode::Screen},
};

// The entry is "tint", a colour, and the amounts of the tint, brightness, saturation and hue.
Ref<Filter> tintFilter(const StoryEntry& entry) {
    const auto filter = make<ColorFilter>();
    const auto amount = [&entry](std::size_t index) {
        const double value = numberAt(entry, index, 0);
        return std::abs(value) > kLeastAdjustment ? value : 0;
    };
    filter->tint(UIHtmlLabel::convert2color(wordAt(entry, 1)), amount(2));
    filter->adjustBrightness(amount(3));
    filter->adjustSaturation(amount(4));
    filter->adjustHue(amount(5));
    return filter;
}

void applyPosteffect(UISprite& sprite, const StoryEntry& entry) {
    const std::string name = wordAt(entry, 0);
    if (name == "scale") {
        const double factor = numberAt(entry, 1, 1);
        // Multiplies what the sprite already has, so two entries of 0.5 leave a quarter of the
        // scale, and a missing factor changes nothing.
        sprite.setScale(sprite.scaleX() * factor, sprite.scaleY() * factor);
    } else if (name == "tint") {
        sprite.attachFilter(tintFilter(entry));
    } else if (name == "blur") {
        // A value below 1 would ask for more pixels than the screen has, and one of 0 or less for none.
        const double coarseness = numberAt(entry, 1, 1);
        // A coarseness of 4 gives a resolution of 0.25, and one of 0.5 is held at 1.
        sprite.attachFilter(make<BlurFilter>(1, 1, coarseness > 1 ? 1 / coarseness : 1));
    }
    for (const auto& [blend, mode] : kBlends) {
        if (name == blend) sprite.addBlend(mode);
    }
}

}  // namespace

RevealMask::RevealMask(const std::string& name, double seconds, bool keep_aspect)
    : texture(zunStringUtil::getUrlIgnoreQuery(name)) {
    const auto block = [&name](std::string_view key) {
        return zunAssetMan::assetNameExtractWiths(name, key);
    };
    // A colour of 0 stands for no edge: it leaves the edge colouring unset and turns oversmoothing
    // on, while any other colour does the reverse.
    const Color edge = block("edge") == "0" ? 0 : zunStringUtil::hex2color(block("edge"), 0, true);
    options = {.grad_scale = {zunNumberUtil::str2num(block("scaleX"), 1),
                              zunNumberUtil::str2num(block("scaleY"), 1)},
               .map_aspect_inherit = keep_aspect,
               .map_edge_coloring = edge != 0 ? std::optional(edge) : std::nullopt,
               .oversmoothing = edge == 0,
               .target_size_adj = Point(zunConfigs::STAGE_W, zunConfigs::STAGE_H),
               .time = seconds};
}

void PictureEffects::loadImageX(const Ref<UISprite>& sprite, const std::string& url,
                                LoadImageOptions options) const {
    // The search starts at index 1, so the extension counts only with at least one character
    // before it. The options apply to plain images alone.
    if (url.find(zunAssetMan::PEX_EXT, 1) != std::string::npos) {
        PDWrapper::startPE(PDWrapper::constructPE(zunAssetMan::getFullUrl(url, {}, true),
                                                  zunAssetMan::assetNameExtractWiths(url, "partickle"),
                                                  sprite));
    } else {
        options.onError = onImageLoadError;
        sprite->loadImage(url, std::move(options));
    }
    modfImagePosteffects(sprite, url, {});
}

int PictureEffects::modfImageTransition(const Ref<UISprite>& sprite, std::string_view url,
                                        StoryEntries transitions, bool forced) const {
    if (!sprite) return 0;
    int met = 0;
    for (const StoryEntry& entry : withBlock(std::move(transitions), url, "animate")) {
        StagePicture& picture = sprite->attachment<StagePicture>();
        if (wordAt(entry, 0) == "vfl") {
            // Counted before the check below, so two "vfl" entries on a new sprite return 2
            // although the second is skipped.
            ++met;
            if (std::exchange(picture.had_vfl, true) && !forced) continue;
            attachVfl2img(sprite, {entry.begin() + 1, entry.end()});
        } else if (wordAt(entry, 0) == "gradient_in") {
            ++met;
            if (std::exchange(picture.had_gradient, true) && !forced) continue;
            const RevealMask mask(wordAt(entry, 1), numberAt(entry, 2, NORM_ANIMS_TS), picture.is_full_size);
            BasicAnims::showWithGradientLayer(sprite, mask.texture, mask.options);
        }
    }
    return met;
}

void PictureEffects::modfImagePosteffects(const Ref<UISprite>& sprite, std::string_view url,
                                          StoryEntries effects) const {
    if (!sprite) return;
    for (const StoryEntry& entry : withBlock(std::move(effects), url, "effect"))
        applyPosteffect(*sprite, entry);
}

void PictureEffects::rememberState(const Ref<UISprite>& sprite) {
    sprite->attachment<StagePicture>().rest_state = sprite->dumpState();
}

void PictureEffects::markFullSize(const Ref<UISprite>& sprite) {
    sprite->attachment<StagePicture>().is_full_size = true;
}

void PictureEffects::attachVfl2img(const Ref<UISprite>& sprite, const std::vector<std::string>& tokens,
                                   double blend_seconds) {
    // Read before the state goes back, since undumpState() may move the sprite and the glide needs
    // the place where it was last seen.
    const Point left_at = sprite->position();
    if (const std::optional<SpriteState> rest = sprite->attachment<StagePicture>().rest_state) {
        BasicAnims::removeAnims(sprite);
        sprite->undumpState(rest);
    } else {
        // A first animation takes the present state as its start; the offset below is then zero
        // and there is no glide.
        rememberState(sprite);
    }
    if (tokens.empty() || tokens.front() == "null") return;

    const Point offset = left_at - sprite->position();
    Ref<zunTimelineAnimation> glide;
    if (blend_seconds > 0 && std::abs(offset.x) + std::abs(offset.y) > kLeastGlidePx) {
        glide = zunTimelineAnimation::create(BasicAnims::GAMEANIMS_TAG);
        // With the rest state at x 100 and the sprite left at x 130, the track runs from 30 to 0,
        // so the picture starts where it was and slides into the new animation.
        glide->addTrack(PROPERTY_X_REL, {{0, offset.x}, {blend_seconds, 0}})
            .addTrack(PROPERTY_Y_REL, {{0, offset.y}, {blend_seconds, 0}})
            .startOn(sprite);
    }
    const BasicAnims::Animation animation = BasicAnims::decorateWithVFL(sprite, tokens);
    if (animation && glide && animation->blendWithAnimation(glide, blend_seconds)) animation->tick();
}

void PictureEffects::onImageLoadError(const std::string& url) {
    zunMixins::ALERT(_lh("ERROR.RESOURCE_NOT_ACCESSIBLE", {{"reason", url}}));
}

StoryEntries PictureEffects::withBlock(StoryEntries entries, std::string_view url,
                                       std::string_view block) const {
    // Entries from the address come last, so on a new sprite an unforced "vfl" in the caller's
    // list wins over one in the address.
    const StoryEntries added = settings_.unpackArrayOfArrays(zunAssetMan::assetNameExtractWiths(url, block));
    entries.insert(entries.end(), added.begin(), added.end());
    return entries;
}

}  // namespace apsis
