/*
 * Builds an actor's pictures once, hidden, and then changes mood by switching their visibility.
 * Each layer carries the list of moods in which it shows, and `show` compares the wanted mood with
 * it. Animated pictures are children of a layer, made when it shows and removed when it hides.
 */
#include "game/story/player/actor_layers.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/asset_man.h"
#include "game/story/story_index.h"

namespace apsis {

// `effects_` is made from `settings_`, not from the moved parameter, so `settings_` must stay
// declared first.
ActorLayers::ActorLayers(UISprite& actor, const Value& record, TalkSettings settings)
    : settings_(std::move(settings)), effects_(settings_) {
    const Value moods = record["moods"];
    for (const std::string& key : StoryIndex::config_dsl.actor_layers) {
        // The slot's own picture also serves moods that do not replace it. If mood A has its own
        // picture for this key and B has none, this layer shows in the default mood and in B, and
        // A gets a layer of its own.
        std::vector<std::string> unchanged_in = {StoryIndex::config_dsl.actor_defmood};
        for (const auto& [name, mood] : moods.entries()) {
            if (mood.isRecord() && mood[key].isNil()) unchanged_in.push_back(name);
        }
        addLayer(actor, record, key, std::move(unchanged_in));
        for (const auto& [name, mood] : moods.entries()) addLayer(actor, mood, key, {name});
    }
}

bool ActorLayers::show(const std::string& mood) {
    bool any_shown = false;
    // No early exit: the layers that do not match still have to be hidden.
    for (Layer& layer : layers_) {
        const bool shown = std::find(layer.moods.begin(), layer.moods.end(), mood) != layer.moods.end();
        any_shown |= shown;
        layer.sprite->setVisible(shown);
        for (Animation& animation : layer.animations) {
            showAnimation(*layer.sprite, animation,
                          shown ? settings_.unpackTextMacroc(animation.written_url) : "");
        }
    }
    return any_shown;
}

void ActorLayers::addLayer(UISprite& actor, const Value& record, const std::string& key,
                           std::vector<std::string> moods) {
    if (record[key].isNil()) return;
    Layer layer = {std::move(moods), addPicture(actor, settings_.unpackTextMacroc(record[key]))};
    layer.sprite->setVisible(false);
    // Places count from 1, so a key "face" reads "face_anim1" to "face_anim3".
    int place = 0;
    for (Animation& animation : layer.animations)
        animation.written_url = record[fmt::format("{}_anim{}", key, ++place)];
    layers_.push_back(std::move(layer));
}

Ref<UISprite> ActorLayers::addPicture(UISprite& parent, const std::string& url) const {
    const Ref<UISprite> picture = UISprite::create();
    effects_.loadImageX(picture, url, {.pivot_pos = kCentrePivot, .preloader = false});
    picture->setPosition(zunAssetMan::assetNameExtractShift(url));
    parent.addChild(picture);
    return picture;
}

// A picture that stays keeps running, so a change of mood does not restart it.
void ActorLayers::showAnimation(UISprite& layer, Animation& animation, const std::string& url) const {
    if (url == animation.shown_url) return;
    // An empty url leaves no picture, so an animation starts afresh when its layer shows again.
    UISprite::unchild(std::exchange(animation.picture, url.empty() ? nullptr : addPicture(layer, url)));
    animation.shown_url = url;
    effects_.modfImageTransition(animation.picture, url, {});
}

}  // namespace apsis
