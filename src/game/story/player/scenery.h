// The background of a talk and the transitions from one to the next.
#pragma once

#include "game/story/player/picture_effects.h"

namespace apsis {

// Multiplies the sprite's scales by the slot's "fg_scale", if it has one.
void applySlotScale(UISprite& sprite, const Value& slot);

class Scenery final : public RefCounted {
public:
    // Of the current background, and the name of the slot that places it.
    static constexpr const char* kTag = "scene";

    // Shows the talk's default background, if it has one.
    Scenery(TalkSettings settings, Ref<UISprite> background_layer, Ref<UISprite> splash_layer);

    // The background as a scene record writes it, with "null" standing for the default one.
    Value backgroundOf(const Value& scene) const;
    void showScene(const Value& scene);

private:
    void load(const std::string& url, const StoryEntries& effects, const StoryEntries& transitions);
    void makeCurrent(const Ref<UISprite>& background, const std::string& url,
                     const StoryEntries& transitions);
    void swapBgWithPrevBg(const Ref<UISprite>& background, const Ref<UISprite>& previous,
                          StoryEntries transitions);
    void dismissPrevious(const Ref<UISprite>& background, const Ref<UISprite>& previous,
                         const StoryEntries& transitions);
    void playSplashGradient(const Ref<UISprite>& background, const Ref<UISprite>& previous,
                            const StoryEntry& entry);
    Ref<UISprite> addSplash(const std::string& url);

    const TalkSettings settings_;
    const PictureEffects effects_;
    const Ref<UISprite> background_layer_;
    const Ref<UISprite> splash_layer_;
    Ref<UISprite> current_;
    Ref<UISprite> loading_;  // Only the latest scene may become current, however slow an earlier one is.
};

}  // namespace apsis
