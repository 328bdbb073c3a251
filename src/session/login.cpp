// From the configuration download to the answer of "login". Each step locks the start-up overlay before the
// one before it lets go, so the overlay never blinks; an error dialog clears every lock.
#include "session/login.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/asset_man.h"
#include "base/text.h"
#include "core/array_util.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/time_util.h"
#include "core/zun.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"
#include "session/web_pages.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

// The highest age that is believed; see `takeIdentity`.
constexpr int kMaxAge = 80;
constexpr int kFriendsInLogin = 20;
// The value of "isnewday_login" with which an answer's bonus fields are taken over.
constexpr int kDailyBonusDue = 2;
constexpr double kRetryDelayMs = 100;

void showStage(std::string_view key) {
    sessionHooks().preloaderText(_l(key));
}

void countStep(std::string_view page) {
    zunMixins::STAT_HIT({.manual = true, .page = zunConfigs::GA_PATHS.HOST + std::string(page)});
}

// Wraps a handler as the function value that host actions expect. The handler gets the first
// argument, or a nil value when the host passes none; further arguments are dropped, and the host
// gets nil back.
Value asHostCallback(AnswerHandler handler) {
    return Value::function([handler = std::move(handler)](const Value::List& arguments) {
        handler(arguments.empty() ? Value() : arguments.front());
        return Value();
    });
}

// The log is attached to error reports, and whoever has the session id or the real-time link's credential
// can act as the player.
Value withoutSession(const Value& answer) {
    // Masks a copy, since `loginUser_ok` still reads the real session from the answer after
    // logging it. Absent fields are not added, so the log also shows whether the server sent them.
    const Value copy = answer.shallowCopy();
    for (const char* secret : {"session", "rt_key"}) {
        if (copy.has(secret)) copy.set(secret, "***");
    }
    return copy;
}

// Joins type, client version and the host's configuration version: "web", 12 and 7 would give
// "web_12_7", and a debug build started at 1000 "web_12_7_d1000".
std::string clientVersion() {
    std::string version = fmt::format("{}_{}_{}", GameDBv3::CLIENT_TYPE, Constants::CLIENT_VERSION,
                                      zunMixins::HOST->hostConfig()["client_config_ver"].textOr());
    // Gets a developer past every cache on the way.
    if (zunConfigs::IS_DEBUG) version += fmt::format("_d{}", GameDBv3::appstart_ts);
    return version;
}

// False means that the configuration was refused and the login must not go on. The callbacks are
// how the parser reaches the session's own handling of items, players and assets.
bool takeConfiguration(const Value& response) {
    const ServerCallbacks callbacks = {.onArtikulsLoaded = GameServer::onArtikulsLoaded,
                                       .onUserUnpacked = GameServer::onUserUnpacked,
                                       .preloadAddSystemAsset = zunAssetMan::preloadAddSystemAsset,
                                       .updateArtikul = GameServer::onArtikulUnpacked};
    return GameDBv3::amust_parseServerConfig(Constants::CONFIG_VERSION, response, callbacks);
}

void addConfigurationTexts() {
    for (const char* key : {"_str_tutor", "_str_host", "_str_cmb"}) {
        // Read without a player, because the login has not yet picked the one the host names. A
        // parameter that is no record is skipped.
        const Value dictionary = GameDBv3::getUserGameParam(nullptr, key);
        if (dictionary.isRecord()) zunI18nMan::addLocaleDict(std::nullopt, dictionary);
    }
}

void takeIdentity(TUser& user, const Value& host) {
    user.ref_nick = host["user_ref_nick"].textOr();
    user.ref_fname = host["user_fname"].textOr();
    user.ref_lname = host["user_lname"].textOr();
    user.ref_ppic = host["user_ppic"].textOr();
    user.ref_ppic2 = host["user_ppic2"].textOr();
    user.ref_pf = host["user_pf_url"].textOr();
    // Derived from `ref_nick`, so it has to follow that assignment.
    user.stat_crc = zunNumberUtil::crc16(user.ref_nick);

    user.gender = zun::coalesceI(host["user_sex"]);
    // GENDER_NA does not outlast this step, so later texts that depend on the gender get a
    // definite one.
    if (user.gender == TUser::GENDER_NA) user.gender = TUser::GENDER_M;
    user.age = zun::coalesceI(host["user_age"]);
    // 0 stands for an unusable age: 80 is kept, while 81 and -1 both become 0.
    if (user.age < 0 || user.age > kMaxAge) user.age = 0;
}

void takeFriends(TUser& user, const Value& host) {
    // The host's own list gets the player's id too.
    const Value playing = zunArrayUtil::appendInp(host["user_friends_ids"], user.ref_nick);
    // The player comes from a registry and may have been filled by an earlier attempt; without
    // clearing, a retry would double the entries.
    user.friendsapp_list.clear();
    for (const Value& uid : playing.items()) {
        if (!zun::isNone(uid)) user.friendsapp_list.push_back(uid.toText());
    }
    Core::currentUserFriendsRefnicks = user.friendsapp_list;
    // The list holds the player too, so one entry means no friends and two mean one friend.
    Core::currentUserFriendsPresent = user.friendsapp_list.size() > 1;

    user.friendsall_list.clear();
    for (const Value& entry : host["user_allfriends"].items()) {
        if (entry.isNil()) continue;
        user.friendsall_list.push_back(
            {entry["ref_nick"].textOr(), entry["user_nick"].textOr(), entry["ref_ppic"].textOr()});
    }
}

Value loginData(const TUser& user, const Value& host) {
    // Shuffled before the cut, so a player with many friends sends a changing sample. The player's
    // own id goes first, or it could take one of the places: 50 friends and the player make 51
    // entries, 50 after the erase, and 20 are sent. `friendsapp_list` itself keeps its order.
    std::vector<std::string> friends = zunArrayUtil::getRandomized(user.friendsapp_list);
    std::erase(friends, user.ref_nick);
    zunArrayUtil::trimArrayRight(friends, kFriendsInLogin);

    return Value::record({
        {"_cv",
         fmt::format("{}_v{}", Constants::CONFIG_VERSION, zun::coalesceS(host["client_config_ver"], "0"))},
        {"ts", zunTimeUtil::getTimestampSec()},
        {"first_name", user.ref_fname},
        {"last_name", user.ref_lname},
        {"url_ppic", user.ref_ppic},
        {"url_prof", user.ref_pf},
        {"lang", host["user_lang"].textOr()},
        {"friends", join(friends, ",")},
    });
}

// `notice` is [message, page address].
void showShutdownNotice(const Value& notice) {
    // Empties the stage text, so that no progress message stands beside the notice.
    sessionHooks().preloaderText({});
    Core::showFatalError({.help_action = [url = notice[1].textOr()] { openWebPage(url); },
                          .help_label = _l("LABEL.OPEN_URL"),
                          .message = notice[0].textOr(),
                          .silent = true,
                          .stvorki = true});
}

void takeLoginAnswer(TUser& user, const Value& answer) {
    GameDBv3::today_ttl = user.stat_login_ttl = zun::coalesceI(answer["ttl"]);
    user.stat_dfr_game = zun::coalesceI(answer["ttl_incs"]);
    user.stat_logins = zun::coalesceI(answer["logins"]);
    user.stat_logins_dd = zun::coalesceI(answer["logins_dd"]);
    user.rt_key = answer["rt_key"].textOr();

    // Only a day's first answer says that the day is new, so a retry must not forget it.
    user.isnewday_login = std::max(user.isnewday_login, zun::coalesceI(answer["isnewday_login"]));
    // Looks at this answer and not at the maximum kept above. If the first answer brings 2 and a
    // retry brings 0, the player keeps 2, and the bonus fields of the first answer stay as they
    // were.
    if (zun::coalesceI(answer["isnewday_login"]) == kDailyBonusDue) {
        user.bonus_num = answer["bonus_num"].optionalInt();
        user.bonus_idd = answer["bonus_idd"].textOr();
    }

    // An answer without a group leaves an earlier one in place. The group is stored before the hit
    // is counted.
    if (const std::string group = zun::coalesceS(answer["abtest"]); !group.empty()) {
        user.abtest = group;
        zunMixins::LOG("loginUser_ok: A/B test group " + group);
        Core::abtestStatHit();
    }
}

// Lets the button's handler return first; the dialogs then close and the whole login runs again,
// configuration download included.
void retrySoon() {
    zunFunctor::delayBuffered("login_retry", kRetryDelayMs, [] {
        UIDialog::cancelModals();
        Login::reinitializeCurrentUser();
    });
}

}  // namespace

// First step of the login and also the target of its retry, so everything here must bear running
// again. The "user_init" lock taken here is released by `loginUser_initializeClientSettingsOk`.
void Login::reinitializeCurrentUser() {
    sessionHooks().preloaderLock("user_init");
    showStage("PREL.STAGE.BASICSETUP1");
    if (!Core::currentUser) Core::currentUser = make<TUser>();
    // A login starts over after its answer was handled when the answer brought no saved progress; the
    // shutdown notice of the new attempt is marked silent, and must still show.
    fatalErrorAllowSilent = false;

    // Set before the host action below, which sends it as "ttl".
    client_ver = clientVersion();
    zunMixins::LOG(fmt::format("initializeClient: daystart_ts={}, today_ttl={}, client_ver={}",
                               GameDBv3::daystart_ts, GameDBv3::today_ttl, client_ver));
    countStep("login-config-begin");
    zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_LOAD_GD,
                                Value::record({{"ttl", client_ver},
                                               {"onOk", asHostCallback(loginUser_initializeClientSettingsOk)},
                                               {"onNotOk", asHostCallback(loginUser0_err)}}));
}

void Login::loginUser_initializeClientSettingsOk(const Value& response) {
    // Anything but a record counts as a failed download and takes the same way to the retry
    // dialog.
    if (!response.isRecord()) {
        loginUser0_err(nullptr);
        return;
    }
    showStage("PREL.STAGE.BASICSETUP2");
    countStep("login-config-end");

    // After a refusal the host never gets "LOAD_GD_OK", so `loginUser_prepare` does not run.
    if (!takeConfiguration(response)) {
        showStage("PREL.STAGE.BASICSETUP_ERROR1");
        return;
    }
    // Has to follow the parsing, since the dictionaries are game parameters that come with the
    // configuration.
    addConfigurationTexts();

    const Value onOk = asHostCallback([](const Value&) { loginUser_prepare(); });
    zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_LOAD_GD_OK, Value::record({{"onOk", onOk}}));
    // Released after the host action: a host that answers inside the call has by then made
    // `loginUser_prepare` take "loginPrep".
    sessionHooks().preloaderUnlock("user_init");
}

void Login::loginUser_prepare() {
    sessionHooks().preloaderLock("loginPrep");
    showStage("PREL.STAGE.USERSETUP1");
    sessionHooks().initUISkinOnLogin();

    const Value host = zunMixins::HOST->hostConfig();
    TUser* user = TUser::reestrGetOrCreate(host["user_ref_nick"].textOr());
    // Without a player `currentUser` stays as it was, and the failure is reported like a refused
    // "login".
    if (!user) {
        loginUser1_err("the host names no player");
        return;
    }
    // Must be set before the command goes out, because `loginUser_ok` finds the player through
    // `Core::getCurrentUser`.
    Core::currentUser = user;
    // The identity comes first: `takeFriends` appends the `ref_nick` set here, and `loginData`
    // takes it out again.
    takeIdentity(*user, host);
    takeFriends(*user, host);
    GameServer::cmd_Login(loginData(*user, host), loginUser_ok, loginUser1_err);
}

void Login::loginUser_ok(const Value& answer) {
    showStage("PREL.STAGE.USERSETUP2");
    TUser* user = Core::getCurrentUser();
    // Checked before anything is taken from the answer, so during a shutdown the session does not
    // start and `handleUserLogin` is not reached.
    if (const Value notice = GameDBv3::getUserGameParamA(user, "server_shutdown"); !notice.empty()) {
        showShutdownNotice(notice);
        return;
    }

    sessionHooks().preloaderLock("loginOk");
    zunMixins::WARN("loginUser_ok", withoutSession(answer));
    takeLoginAnswer(*user, answer);
    // An answer without a session is passed on as "unknown" rather than as an empty text.
    GameDBv3::amust_onUserLoggedIn(user, zun::coalesceS(answer["session"], "unknown"));
    handleUserLogin(zun::coalesceI(answer["isnew"]) > 0);
    // Both locks go only after `handleUserLogin` has returned, so that any lock it takes overlaps
    // with them.
    sessionHooks().preloaderUnlock("loginOk");
    sessionHooks().preloaderUnlock("loginPrep");
}

void Login::loginUser0_err(const Value& answer) {
    showStage("PREL.STAGE.BASICSETUP_ERROR2");
    loginUser_err(IConstants::ERRC_SYSTEM_BADCONFIG, answer);
}

void Login::loginUser1_err(const Value& answer) {
    showStage("PREL.STAGE.USERSETUP_ERROR1");
    loginUser_err(IConstants::ERRC_SYSTEM_BADLOGIN, answer);
}

// Both kinds of failure meet here and differ only in the code, which goes into the log, the dialog
// and the counted page. The broadcast goes out before the dialog is requested.
void Login::loginUser_err(int error_code, const Value& answer) {
    zunMixins::LOG(fmt::format("Core: loginUser: failed, code={}", error_code), withoutSession(answer));
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_LOGON_DONE_FAIL);
    Core::showFatalError({.admin_warn = false,
                          .error_code = error_code,
                          .help_action = retrySoon,
                          .help_label = _l("RETRY"),
                          .stvorki = true});
    countStep(fmt::format("login-config-end-fail/{}", error_code));
    showStage("PREL.STAGE.BASICSETUP_ERROR2");
}

}  // namespace apsis
