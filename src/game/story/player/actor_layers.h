// The stack of pictures that makes an actor, and which of them show in each mood.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/story/player/picture_effects.h"

namespace apsis {

class ActorLayers {
public:
    static constexpr int MAX_ANIMS_PER_LAYER = 3;

    // Adds the pictures of the slot record and of all its moods to the actor, hidden.
    ActorLayers(UISprite& actor, const Value& record, TalkSettings settings);

    bool empty() const { return layers_.empty(); }
    // False when no layer shows in that mood.
    bool show(const std::string& mood);

private:
    struct Animation {
        Value written_url;
        std::string shown_url;
        Ref<UISprite> picture;
    };

    struct Layer {
        std::vector<std::string> moods;
        Ref<UISprite> sprite;
        std::array<Animation, MAX_ANIMS_PER_LAYER> animations;
    };

    void addLayer(UISprite& actor, const Value& record, const std::string& key,
                  std::vector<std::string> moods);
    Ref<UISprite> addPicture(UISprite& parent, const std::string& url) const;
    void showAnimation(UISprite& layer, Animation& animation, const std::string& url) const;

    const TalkSettings settings_;
    const PictureEffects effects_;
    std::vector<Layer> layers_;
};

}  // namespace apsis
