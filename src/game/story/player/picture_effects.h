// What story data can do to a picture: load it or a particle effect, tint or blur it, reveal it through a
// mask and animate it. An address may carry blocks of its own, such as "_with(effect:blend_add)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "anim/show_hide_options.h"
#include "display/sprite.h"
#include "game/story/player/talk_settings.h"

namespace apsis {

inline constexpr double RUSH_ANIMS_TS = 0.3;
inline constexpr double FAST_ANIMS_TS = 0.5;
inline constexpr double NORM_ANIMS_TS = 1;

inline constexpr Point kCentrePivot = {0.5, 0.5};

// A grey picture whose levels say when each point of another appears.
struct RevealMask {
    explicit RevealMask(const std::string& name, double seconds, bool keep_aspect);

    std::string texture;
    DissolveOptions options;
};

class PictureEffects {
public:
    explicit PictureEffects(TalkSettings settings) : settings_(std::move(settings)) {}

    void loadImageX(const Ref<UISprite>& sprite, const std::string& url, LoadImageOptions options) const;

    // Both do what the list says and then what the block in `url` does. A sprite takes one "vfl" and one
    // "gradient_in" transition in its life, unless `forced`; the result counts those that were asked for.
    int modfImageTransition(const Ref<UISprite>& sprite, std::string_view url, StoryEntries transitions,
                            bool forced = false) const;
    void modfImagePosteffects(const Ref<UISprite>& sprite, std::string_view url, StoryEntries effects) const;

    // Notes the state that every animation of the sprite starts from.
    static void rememberState(const Ref<UISprite>& sprite);
    // Such a picture fills the screen, and its masks keep their aspect.
    static void markFullSize(const Ref<UISprite>& sprite);
    // Replaces the sprite's animation, gliding over from where that had left it. "null" only ends it.
    static void attachVfl2img(const Ref<UISprite>& sprite, const std::vector<std::string>& tokens,
                              double blend_seconds = FAST_ANIMS_TS);

    static void onImageLoadError(const std::string& url);

private:
    StoryEntries withBlock(StoryEntries entries, std::string_view url, std::string_view block) const;

    const TalkSettings settings_;
};

}  // namespace apsis
