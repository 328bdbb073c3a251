// The game configuration that the login downloads, and its keys read as game parameters. Part of `GameDBv3`.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

class TArtikul;
class TUser;

// How the session takes part in building the database. An empty member is skipped.
struct ServerCallbacks {
    std::function<void()> onArtikulsLoaded;
    std::function<void(TUser& user, int load_level)> onUserUnpacked;
    std::function<void(const std::string& url)> preloadAddSystemAsset;
    std::function<void(TArtikul& entry, const Value& record)> updateArtikul;
};

class GameConfig {
public:
    // A catalogue entry's default profile is the first of these that it has, unless one is "primary".
    static constexpr char ARTKPROFL_BUY[] = "buy";
    static constexpr char ARTKPROFL_USE_ARTK[] = "apply";

    static constexpr char CLIENT_TYPE[] = "exe";

    // The suffixes that override a parameter, strongest first.
    static constexpr char PSEUDOCLASS_ABTEST[] = ":abtest:";  // and the player's test group
    static constexpr char PSEUDOCLASS_PAYER[] = ":premium";
    static constexpr char PSEUDOCLASS_CLIENTVER[] = ":client_v";  // and the client version
    static constexpr char PSEUDOCLASS_CLIENTTYPE[] = ":client_";  // and the client type
    static constexpr char PSEUDOCLASS_LANG[] = ":lang:";          // and the locale
    static constexpr char PSEUDOCLASS_DSQ[] = ":dsq";             // condition objects, each with a `value`

    static Value SERVER_GD_DEFINITIONS;
    static inline ServerCallbacks SERVER_CALLBACKS;

    static inline int appstart_ts = 0;  // Unix seconds
    static inline int daystart_ts = 0;  // the local midnight before it, plus a second
    static inline int today_ttl = 0;    // the day number: the device's, then from the login the server's

    // Sets the three clock fields. Once, before the host starts.
    static void amust_prepareGameData();

    // Keeps the configuration and builds the catalogue. One made for another client is a fatal error and
    // gives false. The entries of an earlier parse stay as they are.
    static bool amust_parseServerConfig(std::string_view expected_version, const Value& serverSettings,
                                        ServerCallbacks serverCallbacks = {});

    // Stores the session id, queues the icons and broadcasts EVNT_USER_LOGON_DONE_OK.
    static void amust_onUserLoggedIn(TUser* user, std::string_view session);
    static void preloadArtkIcons();

    // The first record of a list with that "_id" or "id"; for a text, "_id2" or "id2". Else null.
    static Value getById(const Value& id, const Value& list);

    // A key without its overrides: the host configuration's, else the table's (by default the game
    // configuration's), else `def`.
    static Value getGdDefinitions(std::string_view key, const Value& def = nullptr, const Value& table = {});

    // A key with the overrides that apply to `user` (null for the current player) right now. Lists and
    // records are the configuration's own, not copies. ":dsq" conditions are tested on `context`, which is
    // completed in place by `updateDefaultDsq` unless it has a "level".
    static Value getUserGameParam(const TUser* user, std::string_view key, const Value& def = nullptr,
                                  const Value& table = {}, const Value& context = {});
    static std::string getUserGameParamS(const TUser* user, std::string_view key, std::string_view def = {});
    static int getUserGameParamI(const TUser* user, std::string_view key, int def = 0);
    static double getUserGameParamN(const TUser* user, std::string_view key, double def = 0);
    // `def`, or an empty list, when missing; null when it is there but is no list.
    static Value getUserGameParamA(const TUser* user, std::string_view key, const Value& def = {});

    // Writes exp, level, gender, payer, ver, client, lang, host and day into `tob`, or into a new record.
    static Value updateDefaultDsq(Value tob = {}, const TUser* user = nullptr);
};

}  // namespace apsis
