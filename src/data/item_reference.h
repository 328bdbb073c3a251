// The item reference string, "3x105|buy|0.5": a count, an id, a profile and a price multiplier, of which only
// the id is required. Taps, rewards, quests and game parameters all name items this way.
#pragma once

#include <string>
#include <string_view>

namespace apsis {

struct ItemReference {
    int object_id = 0;       // a catalogue id, or an artifact id where an owned item is meant
    std::string profile_id;  // empty for the default profile
    double mul = 1;
    int count = 1;

    // Never fails: a count or id that is no number reads as 0.
    static ItemReference split(std::string_view text);

    // The shortest text that reads back as this reference.
    std::string toString() const;
};

}  // namespace apsis
