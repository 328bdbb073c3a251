// How far the current player has read: the read list and the story variables, which are server props, and
// which talks of the chapter table they open. Nothing is cached. Callers reach these through `ComixTOC`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

// An entry of the chapter table as it stands for the player.
struct TalkStatus {
    std::string screenplay_id;
    std::string screenplay_name;
    std::string chapter_id;  // The chapter's title.
    std::string talk_icon;
    Value talk_meta;                       // The entry itself.
    std::optional<std::string> talk_next;  // "???" after the last talk.
    bool isread = false;
    bool isopened = false;
    Value closereasons;  // The failed clauses of a talk that its conditions keep closed.
};

class StoryProgress {
public:
    // The live record of story variables. With a key, that is first set and the record saved.
    static Value storylineUserVars();
    static Value storylineUserVars(std::string_view setkey, std::string_view setval);

    static std::string getScreenplayIdHash(std::string_view id) { return std::string(id); }
    // The chapter state that was saved with a read talk, or null.
    static Value storylineTalkIsRead(std::string_view id);
    // A new story state: the variables of the read talks, the item data, "readids" and "usedrefs".
    static Value storylineTalksVars(const std::vector<std::string>& ignored_talks = {});

    // A new core state, after the bootstrap script (once), the entry's "tavi_before" and `additional_tavi`.
    static Value storylineInitCoreState(const Value& talk_meta, const std::string& additional_tavi = {});

    // None without a chapter table. With `full_reset`, the index's "story_init_tavi" runs first.
    static std::optional<std::vector<TalkStatus>> getStorylineTOCState(bool full_reset = false);
    static std::optional<TalkStatus> getStorylineTalkState(std::string_view id);

protected:
    // Puts the talk at the front of the read list. Without a chapter state it keeps the one it had.
    static void saveTalk(const std::string& id, Value chap_state, const Value& user_state);
};

}  // namespace apsis
