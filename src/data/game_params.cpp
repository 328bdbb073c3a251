// Reading the configuration's keys with their overrides. Nothing is cached: a player's level or group may
// change between two reads.
#include "base/clock.h"
#include "core/i18n.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "core/object_util.h"
#include "core/time_util.h"
#include "core/zun.h"
#include "data/game_db.h"

namespace apsis {
namespace {

// Before a host is set this gives an empty value, and the lookup goes on to the tables.
Value hostValue(std::string_view key) {
    return zunMixins::HOST ? zunMixins::HOST->hostConfig()[key] : Value();
}

// The order is the priority, because `getUserGameParam` stops at the first suffix that has a
// value. For a paying player in group "b", the key "_x" is tried as "_x:abtest:b", then
// "_x:premium", then with the client version, "_x:client_exe" and the locale. Without a player the
// first two drop out.
std::vector<std::string> overrideSuffixes(const TUser* user) {
    std::vector<std::string> suffixes;
    if (user && !user->abtest.empty()) suffixes.push_back(GameConfig::PSEUDOCLASS_ABTEST + user->abtest);
    if (GameDBv3::getUserIsPayer(user)) suffixes.emplace_back(GameConfig::PSEUDOCLASS_PAYER);
    suffixes.push_back(GameConfig::PSEUDOCLASS_CLIENTVER + std::to_string(Constants::CLIENT_VERSION));
    suffixes.push_back(std::string(GameConfig::PSEUDOCLASS_CLIENTTYPE) + GameConfig::CLIENT_TYPE);
    suffixes.push_back(GameConfig::PSEUDOCLASS_LANG + zunI18nMan::currentLocale);
    return suffixes;
}

Value conditionalValue(const Value& choices, const TUser* user, Value context) {
    // Leaves before the context is filled in, so a key with no conditions costs little and does
    // not touch the caller's record.
    if (choices.items().empty()) return {};
    if (context["level"].isNil()) context = GameConfig::updateDefaultDsq(context, user);
    for (const Value& choice : choices.items()) {
        // The first choice that holds wins, so the order of the list matters.
        if (zunObjectUtil::testIfDsqValidForAllClause(context, choice)) return choice["value"];
    }
    return {};
}

}  // namespace

// The host's value comes first even when the caller passes a table of their own.
Value GameConfig::getGdDefinitions(std::string_view key, const Value& def, const Value& table) {
    return hostValue(key).valueOr(table.valueOr(SERVER_GD_DEFINITIONS)[key]).valueOr(def);
}

Value GameConfig::getUserGameParam(const TUser* user, std::string_view key, const Value& def,
                                   const Value& table, const Value& context) {
    if (!user) user = GameDBv3::getCurrentUser();
    const auto variant = [&](std::string_view suffix) {
        // Asks with a null default: with `def` here, the first suffix would always seem to have a
        // value and hide the weaker ones.
        return getGdDefinitions(std::string(key).append(suffix), nullptr, table);
    };

    for (const std::string& suffix : overrideSuffixes(user)) {
        if (Value value = variant(suffix); !value.isNil()) return value;
    }
    // Conditions rank below every suffix and above the plain key. Only this last lookup gets
    // `def`.
    return conditionalValue(variant(PSEUDOCLASS_DSQ), user, context)
        .valueOr(getGdDefinitions(key, def, table));
}

// The typed readers take an empty text or list for no value at all.
std::string GameConfig::getUserGameParamS(const TUser* user, std::string_view key, std::string_view def) {
    return zun::coalesceS(getUserGameParam(user, key), def);
}

// A text that is no number reads as 0, unlike for `N`.
int GameConfig::getUserGameParamI(const TUser* user, std::string_view key, int def) {
    const Value value = getUserGameParam(user, key);
    // The check comes before the conversion, so that an empty text gives `def` and not 0.
    return zun::isNone(value) ? def : value.toInt();
}

double GameConfig::getUserGameParamN(const TUser* user, std::string_view key, double def) {
    const Value value = getUserGameParam(user, key);
    return zun::isNone(value) ? def : value.toNumber();
}

// Null for a value that is there but no list, whatever the default.
Value GameConfig::getUserGameParamA(const TUser* user, std::string_view key, const Value& def) {
    const Value value = getUserGameParam(user, key);
    if (zun::isNone(value)) return def.valueOr(Value::list());
    return value.isList() ? value : nullptr;
}

Value GameConfig::updateDefaultDsq(Value tob, const TUser* user) {
    if (!user) user = GameDBv3::getCurrentUser();
    if (tob.isNil()) tob = Value::record();

    // With no player, experience and level are -1, below the level 1 at which `getLevelByExp`
    // starts, so conditions can tell this case apart.
    tob.set("exp", user ? user->expirience : -1);
    tob.set("level", user ? user->level : -1);
    tob.set("gender", user ? user->gender : TUser::GENDER_NA);
    tob.set("payer", GameDBv3::getUserIsPayer(user) ? 1 : 0);
    tob.set("ver", Constants::CLIENT_VERSION);
    tob.set("client", CLIENT_TYPE);
    tob.set("lang", zunI18nMan::currentLocale);
    tob.set("host", hostValue("host_id"));
    // The weekday is taken in UTC, while `daystart_ts` follows the local midnight.
    tob.set("day", DateTime::utc(zunTimeUtil::getTimestampMs()).weekday);
    return tob;
}

}  // namespace apsis
