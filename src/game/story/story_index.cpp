/*
 * Builds the story index from the listed parts and picks out of it the sections that hold for the
 * player. Paths get a version query before they are loaded, and the same function makes it for the
 * preload list and the later reading. JSON parts are merged and scripts are joined, and then the
 * combined references are computed from the merged result.
 */
#include "game/story/story_index.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/asset_man.h"
#include "base/text.h"
#include "core/configs.h"
#include "core/number_util.h"
#include "core/object_util.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "game/story/story_errors.h"

namespace apsis {
namespace {

std::string firstPartPath() {
    return StoryIndex::config_dsl.vn_compaunds_parts[0].textOr();
}

// A new story gets a new first path, which takes every cache past its old files.
std::string withVersion(std::string_view path) {
    // Only the first path is hashed, so renaming a later part alone leaves the version as it was.
    std::string version = std::to_string(zunNumberUtil::crc16(firstPartPath()));
    if (zunConfigs::IS_DEBUG) version += fmt::format("d{}", GameDBv3::appstart_ts);
    return zunStringUtil::appendUrlQueryPair(path, "v", version);
}

}  // namespace

StoryIndex::Vocabulary StoryIndex::config_dsl;

std::vector<std::string> StoryIndex::getStorylineUrls() {
    std::vector<std::string> urls;
    for (const Value& path : config_dsl.vn_compaunds_parts.items())
        urls.push_back(withVersion(path.textOr()));
    return urls;
}

std::string StoryIndex::storyFileUrl(std::string_view file_name) {
    const std::string first = firstPartPath();
    const std::size_t slash = first.find_last_of("/\\");
    // The slash is kept: "story/ch1/index.json" and "a.png" give "story/ch1/a.png". A first path
    // without a directory gives the bare file name.
    return withVersion(first.substr(0, slash == std::string::npos ? 0 : slash + 1).append(file_name));
}

Value StoryIndex::getStorylineAssetmap() {
    Value::List latest_first;
    std::string script;
    for (const Value& listed : config_dsl.vn_compaunds_parts.items()) {
        const std::string path = listed.textOr();
        const std::string url = zunAssetMan::getFullUrl(withVersion(path));
        // The extension is looked for anywhere in the URL, because the version query follows it. A
        // path with neither extension is passed over without a report.
        if (contains(url, zunAssetMan::TAVI_EXT)) {
            const std::string text = zunAssetMan::assetUTF8(url);
            // The loop goes on after a report, so the index is still built from the parts that did
            // load.
            if (text.empty()) reportChapterError(fmt::format("Error loading story tavi: [{}]", path), url);
            script += text;
        } else if (contains(url, zunAssetMan::JSON_EXT)) {
            const Value part = zunAssetMan::assetJson(url);
            if (part.entries().empty()) {
                reportChapterError(fmt::format("Error loading story index: [{}]", path), url);
            } else {
                // Parts listed as A, B, C are merged as C, B, A, which lets the later one win.
                // Scripts are appended in the listed order instead, so a later script runs after
                // the ones it may build on.
                latest_first.insert(latest_first.begin(), part);
            }
        }
    }

    const Value index = zunObjectUtil::merged(latest_first);
    index.set("tavi_script", script);
    index.set("all_refs", getCombinedRefs(index));
    return index;
}

Value StoryIndex::getCombinedDefns(const Value& index, std::string_view prefix) {
    std::vector<std::string> keys = index.keys();
    std::erase_if(keys, [prefix](const std::string& key) { return !key.starts_with(prefix); });
    // Sections are copied in this order and a later one overwrites: a name in both "refs" and
    // "refs_b" ends with the value from "refs_b". Sorting makes that independent of the order of
    // the merged keys.
    std::sort(keys.begin(), keys.end(), less16);

    const Value facts = GameDBv3::updateDefaultDsq();
    if (!config_dsl.vn_sizeclass.empty()) facts.set("sizeclass", config_dsl.vn_sizeclass);

    const Value combined = Value::record();
    for (const std::string& key : keys) {
        const Value section = index[key];
        const Value condition = section["validIf"];
        // A section without a condition is taken for everyone.
        if (!condition.isNil() && !zunObjectUtil::testIfDsqValidForAllClause(facts, condition)) continue;
        for (const auto& [name, value] : section.entries()) combined.set(name, value);
    }
    return combined;
}

Value StoryIndex::getCombinedRefs(const Value& index) {
    const Value refs = getCombinedDefns(index, "refs");
    // The tables are set last and replace any reference of the same name. The record is a new one,
    // so the parts stay untouched.
    for (const char* table : {"viewport_poi", "viewport_textblok"})
        refs.set(table, getCombinedDefns(index, table));
    return refs;
}

}  // namespace apsis
