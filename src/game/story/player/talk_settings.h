// What every part of the player reads of the open talk: its settings and its state. Both are handles to
// shared records, so a copy is as good as the original.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace apsis {

class Interpreter;

// An action, a sound, a transition or an effect: its name, then its arguments.
using StoryEntry = std::vector<std::string>;
using StoryEntries = std::vector<StoryEntry>;

// The first entry with that name, or null.
const StoryEntry* getEffectFromEffectsList(const StoryEntries& entries, std::string_view name);
const StoryEntry* getAnyEffectFromEffectsList(const StoryEntries& entries,
                                              const std::vector<std::string_view>& names);
// Empty when the entry is shorter.
std::string wordAt(const StoryEntry& entry, std::size_t index);
// `fallback` for a word that is missing or "null".
double numberAt(const StoryEntry& entry, std::size_t index, double fallback);

struct TalkSettings {
    static constexpr int kFooterHeight = 120;

    Value operator[](std::string_view key) const { return talk_overloads[key]; }
    Value slots() const { return talk_overloads["viewport_poi"]; }
    Value textBlock() const { return talk_overloads["viewport_textblok"]; }
    double textBlockSize(std::string_view key) const { return textBlock()[key].numberOr(0); }
    // The text block's colour of that name, or else the settings'.
    Value historyColor(std::string_view key) const;

    // Sets what no source may: the default background and the footer's sizes.
    void addDerivedKeys() const;

    // Expands macros against the settings, or against `sources`. One that nothing defines is reported and
    // left out.
    std::string unpackTextMacroc(const Value& text,
                                 const std::optional<std::vector<Value>>& sources = {}) const;
    // Reads a list of lists, or its short form "name, word; name". Throws MalformedPhrase for another shape.
    StoryEntries unpackArrayOfArrays(const Value& list) const;

    Value talk_overloads;
    Value talk_aliases;
    Value talk_styles;
};

struct TalkState {
    void runScript(const Value& script) const;
    // A statistics hit for a page under the talk's own.
    void hit(std::string_view page) const;
    // The core state's text under the key, which is removed.
    std::string take(std::string_view key) const;

    std::string screenplay_id;
    Value core_state;
    Value user_state;
    Value chap_state;
    Interpreter* tavi = nullptr;
};

}  // namespace apsis
