// The actors on the stage, at most one in each of the story's slots.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/story/player/actor_layers.h"
#include "game/story/player/phrase_expander.h"

namespace apsis {

class Cast final : public RefCounted {
public:
    // A slot's "zorder" picks one of the layers.
    Cast(TalkSettings settings, std::vector<Ref<UISprite>> layers);

    // Puts the phrase's slot records on the stage and removes whom its actions clear. Throws MalformedPhrase.
    void applySlots(const Phrase& phrase);

    // The empty tag addresses every actor that has none.
    void swapActorMood(const std::string& tag, const std::string& mood);
    // Later, fades out whatever sprites then carry the container tag.
    void autohide(const std::string& tag, double seconds);

    std::vector<SpeakerOnStage> speakers(const std::string& tag) const;

private:
    struct Actor {
        Ref<UISprite> spr;  // None in a slot without a place, or for a record with neither picture nor text.
        std::string etag;
        std::string actor_mood;
        std::optional<ActorLayers> layers;
        Value edef;
    };

    // Slots, slot keys and actor tags; an empty list clears all.
    using ClearList = std::optional<std::vector<std::string>>;

    void applySlot(const std::string& name, const Value& record, const ClearList& cleared,
                   const Value& moods_by_tag);
    void removeTagged(const std::string& tag);
    void vacate(const std::string& name, const Value& record, const StoryEntries& transitions);
    void build(Actor& actor, const std::string& name, const StoryEntries& transitions);
    Ref<UISprite> makeSprite(const Value& record, const Value& slot) const;
    void hideTagged(const std::string& tag);

    const TalkSettings settings_;
    const PictureEffects effects_;
    const std::vector<Ref<UISprite>> layers_;
    std::map<std::string, Actor> scene_state_actors_;  // By slot.
};

}  // namespace apsis
