// Turns the short forms in which phrases are written (aliases, texts for records and lists, speech in a key)
// into the one full form that the rest of the player reads. The talk and the aliases are never changed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/story/player/talk_settings.h"

namespace apsis {

struct Phrase {
    Value operator[](std::string_view key) const { return fields[key]; }
    bool hasAction(std::string_view name) const { return getEffectFromEffectsList(actions, name) != nullptr; }

    Value fields;  // A copy, in which the scene, the music and the slots are records.
    StoryEntries actions;
    StoryEntries sounds;
};

// What the expansion must know of an actor on the stage.
struct SpeakerOnStage {
    std::string actor_mood;
    Value moods;
};

class PhraseExpander {
public:
    using FindSpeakers = std::function<std::vector<SpeakerOnStage>(const std::string& tag)>;

    PhraseExpander(TalkSettings settings, FindSpeakers find_speakers)
        : settings_(std::move(settings)), find_speakers_(std::move(find_speakers)) {}

    // Throws MalformedPhrase.
    Phrase expand(const Value& written);

private:
    void expandAliases(const Value& record) const;
    // A phrase that lacks the key takes it from its scene, `from_scene` permitting.
    void expandObjForm(const Value& phrase, const std::string& key, bool from_scene) const;
    StoryEntries expandStrlistForm(const Value& phrase, std::string_view key) const;
    void expandTextInlines(Phrase& phrase);
    void applySpeaker(Phrase& phrase, const std::string& tag, const std::string& asked_mood);
    void updateAvtOpt(const Value& record, const std::string& tag);

    const TalkSettings settings_;
    const FindSpeakers find_speakers_;
    // By actor tag: all that the talk has said so far of that speaker's avatar, nick and style.
    const Value scene_state_avatars_ = Value::record();
};

}  // namespace apsis
