// From the answer of "login" to the first screen.
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "assets/asset_man.h"
#include "assets/layout.h"
#include "base/json.h"
#include "base/number.h"
#include "core/base64.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/string_util.h"
#include "core/zun.h"
#include "display/state_man.h"
#include "session/core.h"
#include "session/game_server.h"
#include "session/hooks.h"

namespace apsis {
namespace {

constexpr double kCommonPingMs = 10'000;
constexpr double kAutobattleDelayMs = 1100;
// Stands both for a host that names no referrer and for the networks' own entry points.
constexpr char kDirectReferrer[] = "direct";

// The networks' own menus and catalogues, which say nothing about how a player found the game.
constexpr std::array<std::string_view, 14> kNetworkEntryPoints = {
    "menu",         "unknown",   "profile",        "featured", "catalog_visitors",
    "catalog_ads",  "user_apps", "installed_apps", "catalog",  "mailru_featured",
    "friends_apps", "widget",    "agent",          "banner"};

std::string hostReferrer() {
    return zun::coalesceS(zunMixins::HOST->hostConfig()["referrer_type"], kDirectReferrer);
}

// Sets stat_referrer, which countLogin reports later, so it must run before the full record
// arrives. It also needs stat_isnewuser, which picks the page's prefix.
void countReferrer(TUser& user) {
    const std::string referrer = hostReferrer();
    const bool from_network = std::find(kNetworkEntryPoints.begin(), kNetworkEntryPoints.end(), referrer) !=
                              kNetworkEntryPoints.end();
    user.stat_referrer = from_network ? kDirectReferrer : referrer;

    // The referrer stored at registration outranks today's, so a player stays credited to the
    // source that brought them. With "promo" stored, a login from "menu" is counted as
    // "login_promo".
    if (const std::string first = GameDBv3::getUserSrvPropS(&user, "regref"); !first.empty()) {
        zunMixins::LOG("handleUserLogin: replacing login referrer with registration referrer:", first);
        user.stat_referrer = first;
    }
    zunMixins::STAT_HIT({.page = zunConfigs::GA_PATHS.LOGINREFS +
                                 (user.stat_isnewuser ? "registration_" : "login_") + user.stat_referrer});
}

std::string_view ageGroup(int age) {
    // Upper bounds are inclusive: 15 falls into "0_15", 16 into "16_24" and 25 into "25_99". An
    // age of 0 lands in the youngest group.
    return age <= 15 ? "0_15" : age <= 24 ? "16_24" : "25_99";
}

// Called once the full record is parsed, since it reports the level and balance-independent login
// data from it. A mature payer of gender 1 with 120 friends, 8 of them in the game, gives
// "state_g1_fall120_fapp8_payer_mature".
void countLogin(const TUser& user) {
    const bool payer = GameDBv3::getUserIsPayer(&user);
    zunMixins::STAT_HIT({
        .dimension1 = fmt::format("state_g{}_fall{}_fapp{}{}{}", user.gender, user.friendsall_list.size(),
                                  user.friendsapp_list.size(), payer ? "_payer" : "",
                                  user.stat_ismatureuser > 0 ? "_mature" : "_noob"),
        .dimension2 = fmt::format("g{}_age{}", user.gender, ageGroup(user.age)),
        .dimension3 = user.stat_referrer,
        .manual = true,
        .metric1 = user.level,
        .metric2 = user.stat_dfr_game,
        .metric3 = toInt(user.stat_dfr_real),
        .page = zunConfigs::GA_PATHS.LOGIN + "level" + zunStringUtil::padZero(user.level, 3) +
                (payer ? "_vip" : ""),
        .user_session = true,
    });
}

void loadFullRecord(const Ref<zunFunctor>& done) {
    GameServer::cmd_UserInfo(Value::record({{"uid", Core::currentUid()}}), [done](const Value& answer) {
        TUser* user = GameDBv3::parseUser_Full(answer["user"]);
        // Without the saved progress the game would start afresh, and send that back over it.
        if (!Core::isCurrentUser(user) || !GameDBv3::isUserLoaded(user, GameDBv3::TUSER_LOADLEVEL_FULL)) {
            // `done` is not applied on this path, so startSession keeps waiting and no session
            // opens on an incomplete record.
            Login::loginUser1_err("the answer has no full record of the player");
            return;
        }
        zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_INFOUPDATED, user->toValue());
        countLogin(*user);
        done->apply();
    });
}

void preloadStoryAndCity(const Ref<zunFunctor>& done) {
    std::vector<std::string> urls = sessionHooks().prepareStory(
        storyLayout().vn_sizeclass, GameDBv3::getUserGameParamA(nullptr, "vn_compaunds"));
    SessionHooks::CityAssets city = sessionHooks().addTutrAssets();
    urls.insert(urls.end(), city.urls.begin(), city.urls.end());

    const auto onProgress = [](double progress) {
        sessionHooks().preloaderText(
            fmt::format("{} {}%", _l("PREL.STAGE.DATASETUP1"), toInt(100 * progress)));
    };
    // Forced, because the batch of an attempt that failed may still be running.
    zunAssetMan::preloadPrepare([done] { done->apply(); }, onProgress, true);
    // The same options go with every url, so the city's atlas accompanies the story's files too.
    const PreloadOptions options = {.image_atlas = std::move(city.image_atlas)};
    for (const std::string& url : urls) zunAssetMan::preloadEnqAsset(url, options);
    // Comes last, so the callbacks are set and the whole batch is queued before loading begins.
    zunAssetMan::preloadStart();
}

void rememberRegistration(TUser& user) {
    // Stored as the host gave it, without countReferrer's mapping. Someone registering from
    // "catalog" is counted as "registration_direct" now and as "login_catalog" at later logins.
    const std::string referrer = hostReferrer();
    // This statistic is sampled and may be dropped, while the property below is set for every new
    // player.
    Core::sendUserStat(referrer, "regref");
    GameDBv3::setUserSrvPropS(&user, "regref", referrer);
    Core::sendUserStat(zunMixins::HOST->hostConfig()["referrer_location"].textOr(), "regpage");
}

// A link to a tournament carries its queue and start time in the page's hash.
void queueBattleFromPageHash() {
    const Value hash = zunMixins::HOST->hostConfig()["host_urihash"];
    if (hash.isNil()) return;
    zunMixins::LOG("handleUserLogin: host_urihash", hash);

    // Unreadable JSON becomes a null value, whose missing fields then fail the check below.
    // {"q":"cup","t":1700000000} queues "cup" for that time; without "t" the start is 0 and
    // nothing is queued.
    const Value battle = tryParseJson(zunBase64::decode(hash["ini"].textOr())).value_or(Value());
    const std::string queue = zun::coalesceS(battle["q"]);
    const double start = zun::coalesceN(battle["t"]);
    if (!queue.empty() && start > 0) sessionHooks().queueAutbattle(queue, start);
}

void showFirstScreen() {
    if (!sessionHooks().hasAutbattle()) {
        zunStateMan::startTransition(Constants::UISTATE_MAINSTATION, {}, true);
        return;
    }
    // Runs after the transition, so the battle starts over a city screen that is already in place,
    // a little more than a second later.
    const auto startBattle = [] {
        if (sessionHooks().isStvorkiActive()) sessionHooks().openStvorki();
        zunFunctor::delayCall(kAutobattleDelayMs, [] { sessionHooks().startAutbattle(); });
    };
    zunStateMan::startTransition(Constants::UISTATE_MAINCITY, {.after_transition = startBattle}, true);
}

// Runs when the friends, the record and the preload are all done, in whatever order they finish.
void startSession() {
    TUser& user = *Core::getCurrentUser();
    sessionHooks().preloaderText(_l("PREL.STAGE.DATASETUP2"));
    // Must precede the check of stat_ispenalized below, because it is what decides that flag.
    GameServer::amust_applyUserLogin(&user);
    zunFunctor::pingCall_tf("ping_commons", kCommonPingMs, [] { Core::pingCommons(); });
    if (user.stat_ispenalized)
        TArtikul::ARTIKUL_MODIFIERS = GameDBv3::getUserGameParam(&user, "penalize_prices");
    if (user.stat_isnewuser) rememberRegistration(user);

    sessionHooks().closeStvorki();
    // Has to come before showFirstScreen, which chooses between station and city by whether a
    // battle is queued.
    queueBattleFromPageHash();
    showFirstScreen();
    // Releases the lock that handleUserLogin took under the same key.
    sessionHooks().preloaderUnlock("loginHnd");

    // The daily bonus is the corporation's gift.
    if (GameDBv3::getUserSrvPropI(&user, "home_corporation", -1) < 0) {
        user.bonus_idd.clear();
        user.bonus_num.reset();
    }
}

}  // namespace

void Login::handleUserLogin(bool afterReg) {
    fatalErrorAllowSilent = true;
    sessionHooks().preloaderLock("loginHnd");

    TUser& user = *Core::getCurrentUser();
    user.stat_isnewuser |= afterReg;  // a retried login no longer says so
    user.stat_ismatureuser = user.stat_dfr_game >= Constants::FRIEND_MINDFR_MATURE1 ? 1 : 0;
    // Follows the update of stat_isnewuser, which it reads.
    countReferrer(user);

    // These three do nothing when applied; they serve as markers that tell waitForCompletion a
    // step has finished.
    const Ref<zunFunctor> friends = zunFunctor::noop();
    const Ref<zunFunctor> record = zunFunctor::noop();
    const Ref<zunFunctor> preload = zunFunctor::noop();
    // Set up before any step starts, because the friends step can complete at once, within this
    // method.
    zunFunctor::waitForCompletion({friends, record, preload}, startSession);

    // A false result means that the callback will never run, so the step is marked done here.
    // Otherwise a player without friends would wait forever.
    if (!Core::requestFriendsList([friends] { friends->apply(); })) friends->apply();
    sessionHooks().preloaderText(_l("PREL.STAGE.DATASETUP1"));
    sessionHooks().precacheZdanBalances();
    loadFullRecord(record);
    preloadStoryAndCity(preload);
}

}  // namespace apsis
