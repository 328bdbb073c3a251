/*
 * Expands a written phrase step by step on a copy of its own: aliases first, then the scene,
 * music, lists and slots, and last the speech written in keys. Between phrases it remembers, by
 * actor tag, what has been said of an avatar, and a speaker gets that record as `actor_avt`.
 * Phrases must therefore be expanded in the order of the story, by the same expander. Moods come
 * from the actors that the given callback finds.
 */
#include "game/story/player/phrase_expander.h"

#include <fmt/format.h>

#include "base/text.h"
#include "core/mixins.h"
#include "core/object_util.h"
#include "game/story/player/speech_direction.h"
#include "game/story/story_errors.h"
#include "game/story/story_index.h"

namespace apsis {
namespace {

// What a marker in an inline key, such as "-<=x:kira:joy", does.
struct TextInline {
    std::string_view inlin;
    std::string_view tag_subst;  // The phrase key that gets the value.
    std::string_view text_dir;
    std::string_view action_mix;
};

// Markers are sought anywhere in the key's first piece and applied in this order, so "-<=x" sets a
// text with a left icon and adds textwall_finmark. If two set the same field, the later row wins.
// No marker may be part of another, or both would apply.
constexpr TextInline text_inlines[] = {
    {"<=", "text", "left_icon", ""},   {"=>", "text", "right_icon", ""}, {"**", "text", "no_icon", ""},
    {"--", "title", "", ""},           {"o", "", "", "textwall_clear"},  {"c", "", "", "textwall_replace"},
    {"x", "", "", "textwall_finmark"}, {"!", "", "", "textwall_blur"},
};

void applyMarker(Phrase& phrase, const TextInline& marker, const Value& text) {
    // Only direct speech is put in quotation marks, so Hello becomes "Hello"; a title has no
    // direction and stays as written.
    const bool is_speech = !marker.text_dir.empty() && speechDirection(marker.text_dir).direct_spich;
    if (!marker.tag_subst.empty()) {
        phrase.fields.set(marker.tag_subst, is_speech ? Value(fmt::format("\"{}\"", text.textOr())) : text);
    }
    if (!marker.action_mix.empty()) phrase.actions.push_back({std::string(marker.action_mix)});
    if (!marker.text_dir.empty()) phrase.fields.set("text_dir", marker.text_dir);
}

}  // namespace

Phrase PhraseExpander::expand(const Value& written) {
    if (!written.isRecord()) throw MalformedPhrase("the phrase " + written.toText() + " is not a record");

    // Each step may supply what the next ones read.
    Phrase phrase = {written.shallowCopy()};
    expandAliases(phrase.fields);
    // The scene comes before the music, sounds and actions because they fall back on it.
    expandObjForm(phrase.fields, "scene", false);
    for (const char* channel : {"music", "music2", "music3"}) expandObjForm(phrase.fields, channel, true);
    phrase.sounds = expandStrlistForm(phrase.fields, "@sound");
    phrase.actions = expandStrlistForm(phrase.fields, "@action");
    for (const std::string& slot : settings_.slots().keys()) {
        const std::string key = StoryIndex::config_dsl.at_templates + slot;
        expandObjForm(phrase.fields, key, false);
        // Remembered before the inline texts are read, so an actor whom this phrase brings on can
        // already speak in it.
        updateAvtOpt(phrase[key], phrase[key]["actor_tag"].textOr());
    }
    // Must come after the actions are unpacked, since it appends to that list and would otherwise
    // be overwritten.
    expandTextInlines(phrase);
    return phrase;
}

void PhraseExpander::expandAliases(const Value& record) const {
    // The names are read once, so those an alias brings along are not expanded in turn. The record
    // is changed in place; callers pass a copy.
    for (const StoryEntry& entry : settings_.unpackArrayOfArrays(record["alias"])) {
        const std::string name = wordAt(entry, 0);
        if (const Value alias = settings_.talk_aliases[name]; alias.isRecord()) {
            zunObjectUtil::cloneObjectShallow(alias, record, true);
        } else if (record["url"].isNil()) {
            record.set("url", name);
        }
    }
}

void PhraseExpander::expandObjForm(const Value& phrase, const std::string& key, bool from_scene) const {
    const Value written = phrase[key].valueOr(from_scene ? phrase["scene"][key] : Value());
    if (!written.isText() && !written.isRecord()) return;
    // A plain text counts as an alias name: "a.png", if no alias has that name, ends up as {alias:
    // "a.png", url: "a.png"}.
    const Value record = written.isText() ? Value::record({{"alias", written}}) : written.shallowCopy();
    expandAliases(record);
    phrase.set(key, record);
}

StoryEntries PhraseExpander::expandStrlistForm(const Value& phrase, std::string_view key) const {
    // The phrase's own list replaces the scene's; the two are not joined.
    return settings_.unpackArrayOfArrays(phrase[key].valueOr(phrase["scene"][key]));
}

void PhraseExpander::expandTextInlines(Phrase& phrase) {
    // Loops over a copy of the entries, because the markers set fields of the same record.
    for (const auto& [key, text] : Value::Entries(phrase.fields.entries())) {
        if (!key.starts_with(StoryIndex::config_dsl.text_inlines_pref)) continue;
        const std::vector<std::string> pieces = split(key, ":");
        for (const TextInline& marker : text_inlines) {
            if (!contains(pieces[0], marker.inlin)) continue;
            applyMarker(phrase, marker, text);
            if (pieces.size() > 1) applySpeaker(phrase, pieces[1], wordAt(pieces, 2));
        }
    }
}

void PhraseExpander::applySpeaker(Phrase& phrase, const std::string& tag, const std::string& asked_mood) {
    if (!scene_state_avatars_.has(tag)) return;
    for (const SpeakerOnStage& speaker : find_speakers_(tag)) {
        if (speaker.moods.isNil()) continue;
        std::string mood = asked_mood.empty() ? speaker.actor_mood : asked_mood;
        // A current mood that the actor lacks gives way quietly to the default one, while a mood
        // asked for by name is reported.
        if (speaker.moods[mood].isNil() && asked_mood.empty()) {
            mood = StoryIndex::config_dsl.actor_defmood;
        } else if (speaker.moods[mood].isNil()) {
            zunMixins::WARN(fmt::format("Unknown MOOD found: {}, actor {}", mood, tag),
                            Value::list({phrase.fields, speaker.moods}));
            reportBadStoryData(fmt::format("malformed mood in [{}:{}]", tag, mood), "script:malformed_mood");
        }
        updateAvtOpt(speaker.moods[mood], tag);
        // Compared with the mood on the stage, so an actor already in it gets no swap.
        if (mood != speaker.actor_mood) phrase.actions.push_back({"actor_swapmood", tag, mood});
    }
    phrase.fields.set("actor_avt", scene_state_avatars_[tag]);
}

void PhraseExpander::updateAvtOpt(const Value& record, const std::string& tag) {
    // Merged into what is known: if one phrase gives the nick and a later one only a picture, the
    // nick stays.
    const Value avatar = record["actor_avt"];
    if (!tag.empty() && !avatar.isNil())
        zunObjectUtil::cloneObjectShallow(avatar, scene_state_avatars_.ensureRecord(tag));
}

}  // namespace apsis
