// JSON, and the two configurations written in it: the deployment's settings and the game's own.
#include "base/json.h"
#include "core/settings.h"
#include "data/artikul.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "support/core_environment.h"
#include "support/target.h"

void apsis::fuzz(const std::string& input) {
    const CoreEnvironment core;
    settings() = {};
    try {
        applySettings(input, "settings.json");
    } catch (const SettingsError&) {
    }

    const std::optional<Value> config = tryParseJson(input);
    if (!config) return;
    insist(tryParseJson(toJson(*config)).has_value(), "written JSON does not read back");
    if (!config->isRecord()) return;

    config->set("__version", Constants::CONFIG_VERSION);
    insist(GameDBv3::amust_parseServerConfig(Constants::CONFIG_VERSION, *config), "the version is refused");
    // The catalogue outlives an input, and passes over the ids that it already has.
    const Value records = (*config)["_artikuls"];
    for (const Value& record : records.items()) {
        if (record.isRecord()) TArtikul::fromRecord(record);
    }
    for (const auto& [key, value] : config->entries()) {
        GameDBv3::getUserGameParamI(nullptr, key.substr(0, key.find(':')));
    }
}
