/*
 * Reads the loosely typed records of a story as words and numbers, expands their macros and runs
 * their scripts. A bad macro is reported and the work goes on, while a list of the wrong shape
 * throws. The derived keys are written into the shared record, so each copy of the settings sees
 * them; they have to be there before a reader such as TextWall asks for the footer's sizes.
 */
#include "game/story/player/talk_settings.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/configs.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/string_util.h"
#include "game/story/story_errors.h"
#include "game/story/story_scripts.h"

namespace apsis {
namespace {

constexpr int kFooterGap = 10;

std::vector<std::string> piecesBetween(std::string_view separator, std::string_view text) {
    std::vector<std::string> pieces = zunStringUtil::breakupBalanced(text, separator);
    // The split returns the separators as pieces of their own, and these are dropped here.
    std::erase(pieces, separator);
    return pieces;
}

}  // namespace

const StoryEntry* getEffectFromEffectsList(const StoryEntries& entries, std::string_view name) {
    return getAnyEffectFromEffectsList(entries, {name});
}

const StoryEntry* getAnyEffectFromEffectsList(const StoryEntries& entries,
                                              const std::vector<std::string_view>& names) {
    // The order of the entries decides, not that of the names: entries "fade", "shake" searched
    // for {"shake", "fade"} give "fade". The result points into `entries` and is good only while
    // that list lives unchanged.
    for (const StoryEntry& entry : entries) {
        if (!entry.empty() && std::find(names.begin(), names.end(), entry.front()) != names.end())
            return &entry;
    }
    return nullptr;
}

std::string wordAt(const StoryEntry& entry, std::size_t index) {
    return index < entry.size() ? entry[index] : std::string();
}

double numberAt(const StoryEntry& entry, std::size_t index, double fallback) {
    return zunNumberUtil::str2num(wordAt(entry, index), fallback, zunStringUtil::NULL_TOKS);
}

Value TalkSettings::historyColor(std::string_view key) const {
    const Value own = textBlock()[key];
    return own.textOr().empty() ? talk_overloads[key] : own;
}

void TalkSettings::addDerivedKeys() const {
    const Value background = talk_overloads["bg_url"];
    talk_overloads.set("null_bg", background);
    // A missing background stays nil and does not become an empty text.
    talk_overloads.set("null_bg_url", background.isNil() ? Value() : unpackTextMacroc(background));
    talk_overloads.set("footer_hh", kFooterHeight);
    talk_overloads.set("footer_ph_hh", 0);
    // 120 and a gap of 10 make 130, from which TextWall works out how far bubbles must rise for
    // the footer.
    talk_overloads.set("footer_pht_hh", kFooterHeight + kFooterGap);
}

std::string TalkSettings::unpackTextMacroc(const Value& text,
                                           const std::optional<std::vector<Value>>& sources) const {
    // The difference between two global counters. If it changes during the expansion, this text
    // held a macro that could not be resolved.
    const auto unresolved = [] { return zunI18nMan::textmacrosF - zunI18nMan::textmacrosFAH; };
    const std::string written = text.textOr();
    const int before = unresolved();
    // Sources that are passed in replace the settings and are not added to them.
    const std::string expanded =
        zunI18nMan::applyTextMacros(written, sources.value_or(Value::List(1, talk_overloads)));
    if (unresolved() != before) {
        zunMixins::WARN(fmt::format("Bad macro usage : [{}]", written));
        reportBadStoryData(fmt::format("malformed macro in [{}]", written), "script:malformed_macro");
    }
    return expanded;
}

StoryEntries TalkSettings::unpackArrayOfArrays(const Value& list) const {
    StoryEntries entries;
    if (list.isText()) {
        // "fade, 2; shake" gives {"fade", "2"} and {"shake"}. Macros are expanded before the
        // split, so one macro may supply several entries. The words of the long form below are
        // copied unexpanded.
        for (const std::string& written : piecesBetween(";", unpackTextMacroc(list))) {
            StoryEntry& entry = entries.emplace_back();
            for (const std::string& word : piecesBetween(",", written))
                entry.push_back(zunStringUtil::trimAll(word));
        }
        return entries;
    }

    if (!list.entries().empty()) throw MalformedPhrase("a record stands where a list of entries should");
    for (const Value& words : list.items()) {
        if (!words.isList()) throw MalformedPhrase("the entry " + words.toText() + " is not a list of words");
        StoryEntry& entry = entries.emplace_back();
        for (const Value& word : words.items()) entry.push_back(word.textOr());
    }
    return entries;
}

void TalkState::runScript(const Value& script) const {
    // `tavi` starts as null and is dereferenced here, so it must be set before a script runs.
    StoryScripts::executeTavi(core_state, *tavi, script.textOr());
}

void TalkState::hit(std::string_view page) const {
    zunMixins::STAT_HIT({.page = fmt::format("{}{}/{}", zunConfigs::GA_PATHS.COMIX, screenplay_id, page)});
}

std::string TalkState::take(std::string_view key) const {
    const std::string text = core_state[key].textOr();
    // The text was copied out before this, and a second take of the same key finds nothing.
    core_state.erase(key);
    return text;
}

}  // namespace apsis
