// The story that ships with the game is the example that others are copied from, so it shows everything.
#include <set>

#include "core/object_util.h"
#include "game/story/talk_fixture.h"
#include "platform/files.h"

namespace apsis {
namespace {

// The file is read from the source tree and has to exist, since the result is used without a
// check.
Value storyFile(const std::string& name) {
    return parseJson(*readWholeFile(APSIS_SOURCE_DIR "/content/story/" + name + ".json"));
}

// The keys and the names of entries that phrases have once they are expanded.
class Vocabulary {
public:
    // The settings come from the merged story index, so that short names and aliases expand just
    // as they would in the game.
    explicit Vocabulary(const Value& index)
        : settings_{.talk_overloads = StoryIndex::getCombinedRefs(index),
                    .talk_aliases = StoryIndex::getCombinedDefns(index, "aliases")} {}

    // Collects from the expanded phrases, not the written ones, because short forms and aliases
    // bring in keys that the JSON does not spell out. Branches are read by calling itself on them.
    void read(const Value& phrases) {
        for (const Value& written : phrases.items()) {
            const Phrase phrase = expander_.expand(written);
            add("action ", phrase.actions);
            for (const auto& [key, value] : phrase.fields.entries()) {
                used.insert(key);
                // Choices are a list of records as well, so they are taken first; otherwise the
                // last case would read them as a branch of phrases.
                if (key == "flow_choice") {
                    for (const Value& choice : value.items()) addKeys("choice ", choice);
                } else if (value.isRecord()) {
                    // The same transition name counts separately for backgrounds and for actors,
                    // and the wanted list asks for some names under both.
                    add(key == "scene" ? "scene " : "actor ",
                        settings_.unpackArrayOfArrays(value["@animate"]));
                    add("effect ", settings_.unpackArrayOfArrays(value["@effect"]));
                    // An effect can also be written inside the asset name of a layer, where the
                    // @effect key does not show it.
                    for (const std::string& layer : StoryIndex::config_dsl.actor_layers) {
                        add("effect ", settings_.unpackArrayOfArrays(zunAssetMan::assetNameExtractWiths(
                                           value[layer].text(), "effect")));
                    }
                } else if (value[0].isRecord()) {
                    // A list that starts with a record is a branch. Plain lists, such as the
                    // numbers of a seek, do not get here.
                    read(value);
                }
            }
        }
    }

    // Phrase keys are stored bare and the rest with a prefix, as in "text", "choice text" or
    // "scene vfl", so equal names of different kinds stay apart.
    std::set<std::string> used;

private:
    void add(const std::string& kind, const StoryEntries& entries) {
        // The first word of an entry is its name; the words after it are arguments and are left
        // out.
        for (const StoryEntry& entry : entries) used.insert(kind + wordAt(entry, 0));
    }
    void addKeys(const std::string& kind, const Value& record) {
        for (const std::string& key : record.keys()) used.insert(kind + key);
    }

    // Declared before the expander, which is built from it; members are initialized in this order.
    const TalkSettings settings_;
    // No talk is running, so the expander is told that nobody is on the stage.
    PhraseExpander expander_{settings_, [](const std::string&) { return std::vector<SpeakerOnStage>(); }};
};

using StarterTalks = TalkFixture;

TEST_F(StarterTalks, UseEveryKeyTransitionAndAction) {
    // The three files together form one index, and the cast and the player parts supply names that
    // the talks refer to.
    const Value story = zunObjectUtil::merged({storyFile("story"), storyFile("cast"), storyFile("player")});
    Vocabulary vocabulary(story);
    for (const Value& entry : story["story_toc"].items()) {
        // Entries marked tbd are passed over, so their talk files are not opened.
        if (!entry.has("tbd")) vocabulary.read(storyFile(entry["talk"].text()));
    }

    // The first of each pair is the prefix that the vocabulary puts before the name. A name added
    // here has to be used by at least one shipped talk, or the test fails and prints it.
    const std::pair<std::string, Texts> wanted[] = {
        {"", {"//",        "flow_label", "flow_ga",     "tavi",        "alias",       "title",
              "text",      "text_dir",   "text_style",  "text_color",  "title_color", "text_bgtint",
              "actor_avt", "at:left",    "scene",       "music",       "music2",      "music3",
              "@sound",    "@action",    "flow_choice", "choice_title"}},
        {"choice ", {"text", "tavi", "tavi_showif", "tavi_activeif", "url"}},
        {"scene ", {"fade", "gradient_in", "splash_image", "splash_gradient", "vfl"}},
        {"actor ", {"gradient_in", "vfl"}},
        {"effect ", {"scale", "tint", "blur", "blend_add", "blend_mul", "blend_screen"}},
        {"action ",
         {"actor_clear", "scene_clear", "textwall_clear", "textwall_replace", "textwall_finmark",
          "textwall_blur", "textwall_sfx", "actor_bind2vfl", "actor_swapmood", "actor_autohide", "ui_stay",
          "ui_manual"}},
    };
    for (const auto& [kind, names] : wanted) {
        for (const std::string& name : names)
            EXPECT_TRUE(vocabulary.used.contains(kind + name)) << kind << name;
    }
}

}  // namespace
}  // namespace apsis
