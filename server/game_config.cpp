/*
 * Keeps the configuration record together with an index of its catalogue by id. Every change goes
 * through set or setArtikul, which rebuild the index so that artikul never answers from an old
 * catalogue.
 */
#include "server/game_config.h"

#include "base/text.h"

namespace apsis::server {
namespace {

constexpr std::string_view kServerOnlyPrefix = "srv_";
constexpr std::string_view kHostMark = "{server}";

Value withHost(const Value& value, std::string_view host) {
    if (value.isText()) return replaceAll(value.text(), kHostMark, host);
    if (value.isRecord()) {
        // Records and lists are built anew, so filling in one client's host leaves the stored
        // configuration with its marks.
        const Value record = Value::record();
        for (const auto& [key, field] : value.entries()) record.set(key, withHost(field, host));
        return record;
    }
    if (!value.isList()) return value;
    const Value list = Value::list();
    for (const Value& item : value.items()) list.push(withHost(item, host));
    return list;
}

}  // namespace

GameConfig::GameConfig(Value record) : record_(std::move(record)) {
    indexCatalogue();
}

void GameConfig::set(std::string_view key, const Value& value) {
    if (value.isNil()) {
        record_.erase(key);
    } else {
        // A deep copy keeps later changes to the caller's value out of the configuration.
        record_.set(key, value.deepCopy());
    }
    indexCatalogue();
}

void GameConfig::setArtikul(const Value& entry) {
    Value::List& entries = *record_.ensureList("_artikuls").mutableItems();
    // A replaced entry moves to the end of the list, since the old one is erased and the new one
    // appended.
    std::erase_if(entries, [&](const Value& other) { return other["_id"] == entry["_id"]; });
    entries.push_back(entry.deepCopy());
    indexCatalogue();
}

void GameConfig::indexCatalogue() {
    catalogue_.clear();
    // If an id occurs twice, emplace keeps the first entry.
    for (const Value& entry : record_["_artikuls"].items()) catalogue_.emplace(entry["_id"].toInt(), entry);
}

Value GameConfig::artikul(int id) const {
    const auto found = catalogue_.find(id);
    return found == catalogue_.end() ? Value() : found->second;
}

int GameConfig::levelAt(int experience) const {
    int level = 1;
    for (const Value& step : record_["_progress"].items()) {
        // The last step reached wins, so the table must ascend. With level 2 at 100 and level 3 at
        // 300, an experience of 250 gives level 2.
        if (experience >= step["_exp"].toInt()) level = step["_level"].intOr(level);
    }
    return level;
}

int GameConfig::experienceFor(int level) const {
    int experience = 0;
    for (const Value& step : record_["_progress"].items()) {
        // A level beyond the table gets the figure of its last step.
        if (level >= step["_level"].toInt()) experience = step["_exp"].intOr(experience);
    }
    return experience;
}

Value GameConfig::forClient(std::string_view host) const {
    const Value served = Value::record();
    for (const auto& [key, value] : record_.entries()) {
        // The prefix is tested on top-level keys only; a nested key that has it is still served.
        if (!key.starts_with(kServerOnlyPrefix)) served.set(key, withHost(value, host));
    }
    return served;
}

}  // namespace apsis::server
