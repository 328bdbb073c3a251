// The story index: the JSON and script parts that describe a story, merged into one record. Callers reach
// these through `GameComix_v2`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

class StoryIndex {
public:
    // The names that story data is written with, and what the login has learnt about the story.
    struct Vocabulary {
        std::string at_templates = "at:";  // Before a slot's name, in a phrase.
        // The layers of an actor, from the bottom up.
        std::vector<std::string> actor_layers = {"url",    "effect_below", "below",       "emotion",
                                                 "outfit", "above",        "effect_above"};
        std::string actor_defmood = "=|";
        std::string text_inlines_pref = "-";
        Value vn_compaunds_parts;  // The list of the parts' paths.
        std::string vn_sizeclass;  // The fact "sizeclass" of a section's "validIf"; empty for none.
    };
    static Vocabulary config_dsl;

    // The parts' paths with their version, to be preloaded.
    static std::vector<std::string> getStorylineUrls();

    // The preloaded parts merged anew, the later part winning, with "tavi_script" (all script parts joined)
    // and "all_refs". It shares the parts' records: copy before writing. A missing part is a fatal error.
    static Value getStorylineAssetmap();

    // The content of the sections whose keys begin with `prefix` and whose "validIf" holds.
    static Value getCombinedDefns(const Value& index, std::string_view prefix);
    // The "refs" sections, with the slots as "viewport_poi" and the text block as "viewport_textblok".
    static Value getCombinedRefs(const Value& index);

    // The versioned path of a file that lies beside the first part.
    static std::string storyFileUrl(std::string_view file_name);
};

}  // namespace apsis
