// Taking in the configuration, and the clock and icons that belong to a login.
#include "data/game_config.h"

#include <algorithm>
#include <set>

#include "base/text.h"
#include "core/array_util.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "core/zun.h"
#include "data/game_db.h"

namespace apsis {
namespace {

// What follows a slash numbers the configuration's own revisions, which every client accepts.
std::string_view versionToken(std::string_view version) {
    const std::size_t slash = version.find('/');
    // A slash in first place leaves the text whole, since cutting there would give an empty token.
    // "12/3" gives "12"; with no slash, `find` gives npos and `substr` takes everything.
    return slash == 0 ? version : version.substr(0, slash);
}

// Reports a mismatch as fatal but still returns false, so the caller must stop on it.
bool checkVersion(const std::string& version, std::string_view expected) {
    zunMixins::LOG("GameDBv3: Config version:" + version + " loaded");
    if (contains(expected, versionToken(version))) return true;

    zunMixins::LOG("GameDBv3: Config conflict:" + version + " vs " + std::string(expected));
    zunMixins::FATAL({}, {.error_code = IConstants::ERRC_SERVER_WRONGCLIENT});
    return false;
}

// These only switch off: a key that is missing, zero or negative leaves the setting as it was. The
// keys are read as game parameters, so their overrides count too, and SERVER_GD_DEFINITIONS must
// already hold the new configuration.
void applySwitches() {
    const auto disabled = [](std::string_view key) {
        return GameConfig::getUserGameParamI(nullptr, key) > 0;
    };
    if (disabled("_disablePayments")) zunConfigs::ALLOW_BANK = 0;
    if (disabled("_disableSharing")) zunConfigs::ALLOW_SHARING = false;
    if (disabled("_disableInviting")) zunConfigs::ALLOW_INVITING = false;
}

// Positions count from 1, which leaves 0 for an id that the order does not list: with the order 7,
// 9 the id 9 gives 2.
int orderPosition(const Value::List& order, int id) {
    const auto found = std::find(order.begin(), order.end(), Value(id));
    return found == order.end() ? 0 : static_cast<int>(found - order.begin()) + 1;
}

void buildCatalogue(const ServerCallbacks& callbacks) {
    const Value records = GameConfig::getUserGameParamA(nullptr, "_artikuls");
    const Value order = zunArrayUtil::unfoldArrays(GameConfig::getUserGameParamA(nullptr, "_artikuls_order"));

    // Kept for this one parse and apart from the registry, so that entries left by an earlier
    // parse are not mistaken for duplicates.
    std::set<int> seen;
    for (const Value& record : records.items()) {
        const int id = zun::coalesceI(record["_id"]);
        if (id <= 0) continue;
        // The first record with an id wins; later ones are reported and passed over.
        if (!seen.insert(id).second) {
            zunMixins::ALERT("Fatal error: Duplicated artikuls!\n\nid=" + std::to_string(id));
            continue;
        }
        // A retried login parses the configuration again.
        if (TArtikul::artReestrGet(id)) continue;

        // The entry is registered before the hook runs, so the hook can already find it by its id.
        const Ref<TArtikul> entry = TArtikul::fromRecord(record, orderPosition(order.items(), id));
        TArtikul::artReestrAdd(id, entry);
        if (callbacks.updateArtikul) callbacks.updateArtikul(*entry, record);
    }
    if (callbacks.onArtikulsLoaded) callbacks.onArtikulsLoaded();
}

}  // namespace

// Stands until the first parse, so that reads made before the login find a record with an empty
// catalogue.
Value GameConfig::SERVER_GD_DEFINITIONS =
    Value::record({{"__version", ""}, {"_artikuls_url_base", ""}, {"_artikuls", Value::list()}});

void GameConfig::amust_prepareGameData() {
    appstart_ts = static_cast<int>(zunTimeUtil::getTimestampSec());
    daystart_ts = static_cast<int>(zunTimeUtil::dayStart(appstart_ts));
    // Whole-number division drops the extra second: 172801 gives day 2.
    today_ttl = daystart_ts / GameDBv3::kSecondsPerDay;
}

bool GameConfig::amust_parseServerConfig(std::string_view expected_version, const Value& serverSettings,
                                         ServerCallbacks serverCallbacks) {
    // Stored first because the steps below read their keys through it.
    SERVER_GD_DEFINITIONS = serverSettings;
    const std::string url_base = zun::coalesceS(serverSettings["url_base"]);
    if (!url_base.empty()) zunConfigs::MODULES.zunAssetMan.url_base = url_base;
    if (zun::isNone(serverSettings["_artikuls_url_base"])) serverSettings.set("_artikuls_url_base", url_base);
    SERVER_CALLBACKS = std::move(serverCallbacks);

    // A mismatch leaves the settings, asset base and callbacks above in place, but no switch is
    // applied and no entry is built.
    if (!checkVersion(zun::coalesceS(serverSettings["__version"]), expected_version)) return false;

    applySwitches();
    buildCatalogue(SERVER_CALLBACKS);
    return true;
}

// Needs a player, as `user` is used without a check. The session id is stored before the
// broadcast, so listeners can rely on it.
void GameConfig::amust_onUserLoggedIn(TUser* user, std::string_view session) {
    user->user_session = session;
    preloadArtkIcons();
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_LOGON_DONE_OK, user->toValue());
}

void GameConfig::preloadArtkIcons() {
    if (!SERVER_CALLBACKS.preloadAddSystemAsset) return;
    for (const auto& [id, entry] : TArtikul::getAllArtikuls()) {
        if (entry->hasFlag("preload_icon") && !entry->icon_url.empty()) {
            SERVER_CALLBACKS.preloadAddSystemAsset(entry->icon_url);
        }
    }
}

Value GameConfig::getById(const Value& id, const Value& list) {
    // Stops here so that a nil id is never compared with a record that lacks the key.
    if (id.isNil()) return nullptr;
    const std::string_view key = id.isText() ? "_id2" : "_id";
    for (const Value& item : list.items()) {
        // `substr(1)` drops the underscore, so "_id2" also tries "id2". A text id is never
        // compared with "_id".
        if (item[key].looseEquals(id) || item[key.substr(1)].looseEquals(id)) return item;
    }
    return nullptr;
}

}  // namespace apsis
