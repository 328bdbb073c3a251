/*
 * Looks texts up in a single table, which either loader replaces whole instead of merging; a file
 * that fails to parse leaves the previous table in place.
 */
#include "core/jstext_reader.h"

#include "base/json.h"
#include "core/mixins.h"

namespace apsis {

void JstextReader::addFile(std::string_view bytes) {
    if (bytes.empty()) return;
    if (const std::optional<Value> table = tryParseJson(bytes)) {
        strings_map_ = *table;
    } else {
        zunMixins::WARN("i18n: addFile json error", bytes);
    }
}

void JstextReader::addDict(const Value& object) {
    strings_map_ = object;
}

std::string JstextReader::translate(std::string_view key) {
    if (strings_map_.isNil()) {
        zunMixins::WARN("i18n: null in translate");
        return "???";
    }
    if (const Value text = strings_map_[key]; !text.isNil()) return text.toText();
    // The next request for this key finds the noted text and returns above.
    strings_map_.set(key, key);
    return std::string(key);
}

}  // namespace apsis
