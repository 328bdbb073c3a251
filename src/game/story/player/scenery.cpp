/*
 * Replaces the background of a talk in two stages. showScene() settles the address and starts a
 * load, leaving the old picture up; when the load succeeds, makeCurrent() places the new sprite,
 * moves the tag to it and lets the transition entries decide how the two change over. loading_ and
 * current_ hold the sprites of these two stages, and a new request drops whatever is still
 * loading. A failed load raises an alert and leaves the current background in place.
 */
#include "game/story/player/scenery.h"

#include "anim/basic_anims.h"
#include "assets/asset_man.h"
#include "audio/host_specials.h"
#include "base/clock.h"
#include "display/container_tags.h"

namespace apsis {
namespace {

// Pictures lie around their sprite's origin.
constexpr Placement kCentred = {0.5, 0.5, 0, 0, 0, 0};

constexpr double kRemovalSeconds = 0.2;
constexpr double kSplashMarginSeconds = 0.01;

// Stays for `seconds` and fades for as long again.
void retire(const Ref<UISprite>& background, double seconds) {
    if (zunHostSpecials::enableGraphS() >= zunHostSpecials::HSOPT_STATE_100) {
        BasicAnims::unchildByAlpha(background, seconds, seconds);
    } else {
        // At lower graphics settings it goes at once, with neither wait nor fade.
        UISprite::unchild(background);
    }
}

}  // namespace

void applySlotScale(UISprite& sprite, const Value& slot) {
    const Value factors = slot["fg_scale"];
    // A missing factor counts as 1, so a list with only a 2 in it doubles the horizontal scale and
    // keeps the vertical one.
    sprite.setScale(sprite.scaleX() * factors[0].numberOr(1), sprite.scaleY() * factors[1].numberOr(1));
}

// effects_ is built from settings_, as the parameter has been moved from by then, so settings_
// must stay declared ahead of it.
Scenery::Scenery(TalkSettings settings, Ref<UISprite> background_layer, Ref<UISprite> splash_layer)
    : settings_(std::move(settings)),
      effects_(settings_),
      background_layer_(std::move(background_layer)),
      splash_layer_(std::move(splash_layer)) {
    if (settings_["null_bg_url"].isText()) load(settings_["null_bg_url"].text(), {}, {});
}

Value Scenery::backgroundOf(const Value& scene) const {
    return scene["url"].text() == "null" ? settings_["null_bg"].valueOr(nullptr) : scene["url"];
}

void Scenery::showScene(const Value& scene) {
    UISprite::unchild(std::exchange(loading_, nullptr));
    if (const Value url = backgroundOf(scene); !url.isNil()) {
        load(settings_.unpackTextMacroc(url), settings_.unpackArrayOfArrays(scene["@effect"]),
             settings_.unpackArrayOfArrays(scene["@animate"]));
    } else {
        // With neither an address nor a default, the talk goes on without a background.
        ContainerTags::untagContainer(current_);
        retire(std::exchange(current_, nullptr), kRemovalSeconds);
    }
}

void Scenery::load(const std::string& url, const StoryEntries& effects, const StoryEntries& transitions) {
    const Ref<UISprite> background = UISprite::create();
    PictureEffects::markFullSize(background);
    effects_.modfImagePosteffects(background, url, effects);
    // Set before loadImage(), because onLoaded takes the sprite from here. The callback captures
    // no reference to the sprite, which could otherwise keep itself alive through it.
    loading_ = background;

    const auto onLoaded = [url, transitions](Scenery& scenery) {
        scenery.makeCurrent(std::exchange(scenery.loading_, nullptr), url, transitions);
    };
    background->loadImage(url, {.onError = PictureEffects::onImageLoadError,
                                .onOk = whileAlive(this, onLoaded),
                                .pivot_pos = kCentrePivot,
                                .preloader = false});
}

void Scenery::makeCurrent(const Ref<UISprite>& background, const std::string& url,
                          const StoryEntries& transitions) {
    const Value slot = settings_.slots()[kTag];
    const Point shift = zunAssetMan::assetNameExtractShift(url);
    background_layer_->addChildAlignedA(
        background, slot["fg_pos"].isList() ? placementFrom(slot["fg_pos"]) : kCentred, shift.x, shift.y);
    applySlotScale(*background, slot);

    const Ref<UISprite> previous = std::exchange(current_, background);
    ContainerTags::untagContainer(previous);
    // Noted after the posteffects, the placing and the scaling, and before any transition, so
    // animations start from the finished layout.
    PictureEffects::rememberState(background);
    ContainerTags::tagContainer(background, kTag);
    swapBgWithPrevBg(background, previous, transitions);
}

void Scenery::swapBgWithPrevBg(const Ref<UISprite>& background, const Ref<UISprite>& previous,
                               StoryEntries transitions) {
    if (previous) {
        // A first background has nothing to fade over and gets no default transition.
        if (transitions.empty()) transitions.push_back({"fade"});
        dismissPrevious(background, previous, transitions);
    }
    if (const StoryEntry* splash = getEffectFromEffectsList(transitions, "splash_image")) {
        BasicAnims::showByAlpha(addSplash(wordAt(*splash, 1)), RUSH_ANIMS_TS,
                                {.unchild_after = numberAt(*splash, 2, RUSH_ANIMS_TS)});
        BasicAnims::showByAlpha(background, RUSH_ANIMS_TS);
    } else if (getEffectFromEffectsList(transitions, "fade")) {
        BasicAnims::showByAlpha(background, FAST_ANIMS_TS);
    }
    effects_.modfImageTransition(background, {}, transitions);
}

void Scenery::dismissPrevious(const Ref<UISprite>& background, const Ref<UISprite>& previous,
                              const StoryEntries& transitions) {
    // The tests run in order of precedence, so "splash_image" wins when a list also names
    // "gradient_in".
    if (getEffectFromEffectsList(transitions, "splash_image")) {
        background_layer_->addChild(previous);
        BasicAnims::unchildByAlpha(previous, RUSH_ANIMS_TS, RUSH_ANIMS_TS);
    } else if (const StoryEntry* gradient = getEffectFromEffectsList(transitions, "gradient_in")) {
        // The wait is the same field that times the mask in modfImageTransition(): with 2 the old
        // picture stays for 2 seconds and fades in another half.
        BasicAnims::unchildByAlpha(previous, FAST_ANIMS_TS, numberAt(*gradient, 2, NORM_ANIMS_TS));
    } else if (const StoryEntry* splash = getEffectFromEffectsList(transitions, "splash_gradient")) {
        playSplashGradient(background, previous, *splash);
    } else {
        retire(previous, FAST_ANIMS_TS);
    }
}

void Scenery::playSplashGradient(const Ref<UISprite>& background, const Ref<UISprite>& previous,
                                 const StoryEntry& entry) {
    const double seconds = numberAt(entry, 3, NORM_ANIMS_TS);
    const RevealMask mask(wordAt(entry, 1), seconds, true);
    // Without its mask the reveal would never end, and the new background never show.
    if (!zunAssetMan::assetTexture(mask.texture)) {
        BasicAnims::showByAlpha(background, FAST_ANIMS_TS);
        return retire(previous, FAST_ANIMS_TS);
    }

    // With 1 second, the splash is revealed from 0 to 1, the background turns visible at 1, the
    // old one fades from 1.01 to 1.51, and the splash begins to leave through the mask at 1.5.
    background->setVisible(false);
    BasicAnims::unchildByAlpha(previous, FAST_ANIMS_TS, seconds + kSplashMarginSeconds);
    const Ref<UISprite> splash = addSplash(wordAt(entry, 2));
    const auto conceal = whileAlive(splash, [mask](UISprite& picture) {
        BasicAnims::hideWithGradientLayer(&picture, mask.texture, mask.options);
    });

    DissolveOptions reveal = mask.options;
    reveal.grad_scale = {1, 1};
    // The background may have been replaced before the reveal ends, so the callback holds it
    // weakly and does not keep it alive.
    reveal.onFinish = [weak_background = Weak(background), conceal] {
        if (const Ref<UISprite> hidden = weak_background.lock()) hidden->setVisible(true);
        zunFunctor::delayCall(FAST_ANIMS_TS * kMsPerSecond, conceal);
    };
    BasicAnims::showWithGradientLayer(splash, mask.texture, std::move(reveal));
}

Ref<UISprite> Scenery::addSplash(const std::string& url) {
    const Ref<UISprite> splash = UISprite::create();
    effects_.loadImageX(splash, settings_.unpackTextMacroc(url), {.pivot_pos = kCentrePivot});
    splash_layer_->addChildAlignedA(splash, kCentred);
    return splash;
}

}  // namespace apsis
