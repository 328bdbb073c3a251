/*
 * Turns a talk into one JSON text and searches it, so that no phrase has to be played. Macros with
 * a text setting are cut out as their refs are matched, and what remains at the end is checked for
 * macros that nothing defines. The same text thus feeds both lists, and the cutting must come
 * before the second search.
 */
#include "game/story/player/asset_scan.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/mixins.h"

namespace apsis {
namespace {

std::string scanText(const Value& talk, const TalkSettings& settings) {
    std::string text = toJson(talk);
    if (!settings.talk_styles.empty()) text += toJson(settings.talk_styles);
    // The text grows on the way, so an alias named only inside one added earlier is found too. A
    // plain substring match may add an alias that is not used, which costs no more than extra
    // entries.
    for (const auto& [name, alias] : settings.talk_aliases.entries()) {
        if (contains(text, name)) text += toJson(alias);
    }
    return text;
}

// Choices, random texts and string keys need no ref, and the real start supplies who the reader is.
bool needsRef(std::string_view macro) {
    for (const char kind : {zunI18nMan::TEXTMACRO_PREFIX_TYPE0, zunI18nMan::TEXTMACRO_PREFIX_TYPE1,
                            zunI18nMan::TEXTMACRO_PREFIX_TYPE2}) {
        if (macro.starts_with(kind)) return false;
    }
    return macro != "gender" && macro != "player" && macro != "player_war_nick";
}

}  // namespace

ScreenplayResult scanAssets(const Value& talk, const Value& refs, const TalkSettings& settings) {
    ScreenplayResult found;
    std::string text = scanText(talk, settings);
    for (const std::string& key : refs.keys()) {
        // The value comes from the merged settings, not from the ref, so a caller's override is
        // the one preloaded.
        if (!settings[key].isText()) continue;
        const std::string macro = fmt::format("%({})", key);
        // A ref counts as a macro or as a whole JSON string: "park" is found in %(park) and in
        // "park" with its quotes, but not in "parking".
        if (!contains(text, macro) && !contains(text, fmt::format("\"{}\"", key))) continue;
        text = replaceAll(text, macro, "");
        const std::string url = settings.unpackTextMacroc(settings[key]);
        if (url.starts_with('/') && !contains(url, ".mp3")) found.asset_list.push_back(url);
    }
    if (settings["null_bg_url"].isText()) found.asset_list.push_back(settings["null_bg_url"].text());

    for (std::size_t from = 0; const auto block = zunI18nMan::findBlock(text, from);) {
        if (needsRef(block->inside)) found.asset_notfound_list.emplace_back(block->whole);
        // Going on behind the whole block keeps the search moving: one of 7 characters at position
        // 10 continues at 17.
        from = block->position + block->whole.size();
    }
    return found;
}

void reportUndefinedRefs(const std::string& screenplay_id, const std::vector<std::string>& macros) {
    if (macros.empty()) return;
    zunMixins::FATAL(_lh("ERROR.RESOURCE_NOT_ACCESSIBLE", {{"reason", "Error preloading assets in runtime"}}),
                     {.admin_warn = true,
                      .antispam = "refs:preloading",
                      .error_code = IConstants::ERRC_SYSTEM_EXCEPTION,
                      .error_message = fmt::format("undefined refs found in [{}]\n{}", screenplay_id,
                                                   replaceAll(join(macros, ","), "%", ""))});
}

}  // namespace apsis
