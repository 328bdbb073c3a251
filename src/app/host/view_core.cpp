// The host's start and end, and the record of what it knows.
#include "app/host/view_core.h"

#include "app/host/hooks.h"
#include "app/host/host_sharing.h"
#include "app/host/statistics.h"
#include "app/startup/bootstrap_core.h"
#include "app/startup/bootstrap_web.h"
#include "app/wiring/wiring.h"
#include "assets/game_packs.h"
#include "base/clock.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mem_pool.h"
#include "core/mixins.h"
#include "core/process_flags.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "data/user.h"
#include "display/state_man.h"
#include "game/widgets/game_pause.h"
#include "platform/platform.h"
#include "session/core.h"
#include "session/hooks.h"
#include "ui/skin.h"

namespace apsis {
namespace {

constexpr double kCreepPerSecond = 0.02;
// The limit on how long exitGame goes on polling for outstanding requests.
constexpr int kLongestExitWaitMs = 2000;
constexpr int kExitPollMs = 20;

// A plain pointer that owns nothing: the constructor sets it and the destructor clears it.
ViewCore* the_host = nullptr;

// From the bottom up.
void registerLayers() {
    const auto& overlays = zunConfigs::MODULES.zunStateMan;
    const std::string_view layers[] = {
        Constants::UISTATE_GAMEROOT,  Constants::UISTATE_USERINFO, Constants::UISTATE_USERTASKS_SUB,
        Constants::UISTATE_USERTASKS, Constants::UISTATE_BANK,     overlays.state_tutors,
        overlays.state_alerts,        overlays.state_hints};
    for (const std::string_view layer : layers) zunStateMan::addStatePoint(layer);
}

void copyIfPresent(const Value& target, std::string_view key, const Value& value) {
    if (!value.isNil()) target.set(key, value);
}

}  // namespace

void ViewCore::bootstrapGame() {
    zunBootstrapCore::amust_initGpu();
}

ViewCore* ViewCore::instance() {
    return the_host;
}

// The class declares host_config_ ahead of real_time_, so the record is already built when the
// link receives it. The null server_config_onloaded has a purpose: handleJsInfoUpdate holds the
// login back until createTransports has put a function there.
ViewCore::ViewCore()
    : host_config_(Value::record({{"server_config_url", "???"},
                                  {"client_config_ver", "???"},
                                  {"host_id", ""},
                                  {"locale", ""},
                                  {"referrer_type", ""},
                                  {"host_urihash", nullptr},
                                  {"server_config_onloaded", nullptr}})),
      real_time_(host_config_) {
    the_host = this;
}

// The channel is closed along with the host. zunMixins::HOST is cleared only if it points here, so
// another host registered in the meantime keeps its place.
ViewCore::~ViewCore() {
    the_host = nullptr;
    ws_datap.reset();
    if (zunMixins::HOST == this) zunMixins::HOST = nullptr;
}

// The order matters. The page provider must exist before followSession, whose statistics hook
// dereferences it, and the session hooks must be in place before reinitializeCurrentUser sets up
// the player they serve. The preloader lock taken at the top is released under the same name at
// the very end, when the rest has succeeded.
void ViewCore::hostInit() {
    zunBootstrapMiniWeb::preloaderLock("hostInit");
    zunBootstrapMiniWeb::preloaderShowProgressBarAuto(kCreepPerSecond);
    addGameRespacks();
    hostInitLocale();
    ResUISkin::initUISkin();
    // A provider that was set beforehand is kept, and its callbacks are then left as they are.
    if (!iframe_datap) connectToPage();
    registerLayers();
    wireGame();
    GamePause::installOptionsButton();
    followSession();

    Core::reinitializeCurrentUser();
    zunBootstrapMiniWeb::preloaderUnlock("hostInit");
}

void ViewCore::followSession() {
    // Reads Core::currentUser at each call, so a replaced player is seen without registering
    // again.
    zunMixins::PLAYER = [] { return Value(Core::currentUser); };
    zunMixins::STAT_HIT =
        whileAlive(this, [](ViewCore& host, const StatHitRecord& hit) { StatHit(*host.iframe_datap, hit); });
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_USER_LOGON_DONE_OK,
                                whileAlive(this, [](ViewCore& host, std::string_view, const Value& user) {
                                    host.real_time_.handleUserSessionCreated(TUser::fromValue(user));
                                }));
    zunMixins::GLOBAL_SUBSCRIBE(IConstants::EVNT_USER_INFOUPDATED,
                                whileAlive(this, [](ViewCore& host, std::string_view, const Value& user) {
                                    host.handleUserInfoUpdated(TUser::fromValue(user));
                                }));
}

// There is one language, whatever the player's is.
void ViewCore::hostInitLocale() {
    CLIENT_LOCALE = client_mo_ru::LOCALE;
    client_mo_ru::init();
    host_config_.set("locale", CLIENT_LOCALE);
    zunI18nMan::switchLocale(CLIENT_LOCALE);
}

// The three "friends" and "self" callbacks and the configuration's share one handler. They may
// arrive in any order, because handleJsInfoUpdate checks for itself whether enough is known.
void ViewCore::connectToPage() {
    const auto update =
        whileAlive(this, [](ViewCore& host, DataProvider_IFrame& page) { host.handleJsInfoUpdate(&page); });
    iframe_datap = make<DataProvider_IFrame>(PageCallbacks{
        .onAllFriendsLoaded = update,
        .onAppFriendsLoaded = update,
        .onConfigLoaded = update,
        .onJsCommand = [](const std::string& event, const Value&) { HostSharing::handleJsCommand(event); },
        .onPurchaseFail = whileAlive(
            this, [](ViewCore& host, DataProvider_IFrame&) { host.payments_.handlePurchase_notok(); }),
        .onPurchaseSuccess = whileAlive(
            this, [](ViewCore& host, DataProvider_IFrame&) { host.payments_.handlePurchase_ok(); }),
        .onSelfLoaded = update,
    });
}

Value ViewCore::hostConfig() {
    // Worked out anew at each call, since the channel can open or close after the record was
    // filled.
    host_config_.set("chat", real_time_.isActive());
    return host_config_;
}

// The three keys in the loop keep their old value when the page gives none. The fields after them
// are overwritten even with nil, which is how a friends list that has not arrived stays unknown to
// handleJsInfoUpdate. An empty list that has arrived is still a list, so a player without friends
// is not held up.
void ViewCore::copyPageData(DataProvider_IFrame& provider) {
    const Value session = provider.js_api_getSession();
    for (const char* key : {"server_config_url", "client_config_ver", "host_id"}) {
        copyIfPresent(host_config_, key, provider.js_config[key]);
    }
    const Value::Entry fields[] = {
        {"referrer_type", session["referrer_type"].valueOr("")},
        {"referrer_location", session["referrer_location"]},
        {"host_urihash", session["uri_hash"]},
        {"ref_nick", session["refnick"]},
        {"hash_string", session["h1"]},
        {"hash_string2", session["h2"]},
        {"hash_key", session["hkey"]},
        {"js_config", provider.js_config},
        {"user_ref_nick", provider.host_uid},
        {"user_fname", provider.host_fname},
        {"user_lname", provider.host_lname},
        {"user_ppic", provider.host_ppic},
        {"user_ppic2", provider.host_ppic2},
        {"user_pf_url", provider.host_pf},
        {"user_sex", provider.host_sex},
        {"user_age", provider.host_age},
        {"user_lang", provider.host_lang},
        {"user_friends_ids", provider.host_friends ? Value::listOf(*provider.host_friends) : Value()},
        {"user_allfriends", provider.host_all_friends ? Value::list(*provider.host_all_friends) : Value()},
    };
    for (const auto& [key, value] : fields) host_config_.set(key, value);
    zunConfigs::IS_DEBUG = provider.js_config["debug_local"].intOr(0);
}

// Runs after each page callback, and with null from createTransports once the configuration is
// there. Whichever comes last finds all four keys filled and carries the login on; the earlier
// calls return false and change nothing beyond the copied page data.
bool ViewCore::handleJsInfoUpdate(DataProvider_IFrame* provider) {
    if (provider) copyPageData(*provider);
    for (const char* key :
         {"user_friends_ids", "user_allfriends", "user_ref_nick", "server_config_onloaded"}) {
        if (host_config_[key].isNil()) return false;
    }
    hostInitLocale();
    // The broadcast goes out before the configuration's callback is called, so its listeners are
    // told before the login moves on.
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_HOST_FETCHED);
    host_config_["server_config_onloaded"].call();
    return true;
}

void ViewCore::handleUserInfoUpdated(TUser* user) {
    if (!user) return;
    // An empty answer leaves the player's present nick alone.
    if (std::string nick = sessionHooks().getUserWarNick(user); !nick.empty())
        user->user_nick = std::move(nick);
    // The channel is tested first on purpose: firstTimeInProcess uses up its key when asked, so an
    // update that came before the channel opened would otherwise spend the single push.
    if (ws_datap && firstTimeInProcess("_chatuser_pushed")) hostHooks().pushPresence();
}

void ViewCore::hostShare(std::string_view action_name, const Value& params) {
    HostSharing(iframe_datap).share(action_name, params);
}

// The result tells only whether the request was handed over; the answer comes through the
// handlers. Without a transport it is false and neither handler is called. LOCALCMD_STAT sends
// nothing by this path and returns the transport's own count, or 0 if there is no transport.
Value ViewCore::hostServerRequest(std::string_view method, const Value& params, AnswerHandler onOk,
                                  AnswerHandler onError) {
    if (method == GameDBv3::LOCALCMD_STAT) return server_datap ? server_datap->statRequests(params) : 0;
    if (!server_datap) return false;
    server_datap->makeRequest(method, params, std::move(onOk), std::move(onError));
    return true;
}

Value ViewCore::hostGetPersistentValue(std::string_view domain, std::string_view key, const Value& def) {
    return zunMemPool::getPersistentValue(domain, key, def);
}

void ViewCore::hostSetPersistentValue(std::string_view domain, std::string_view key, const Value& value) {
    zunMemPool::setPersistentValue(domain, key, value);
}

// With no host or no server transport there is nothing to send, so the program quits at once.
// Otherwise the changes are queued and flushed, and a poll waits for the outstanding requests to
// reach zero. Asked at tick 10000, it quits at the first poll from tick 12000 on, even if some are
// still open.
void ViewCore::exitGame() {
    if (!the_host || !the_host->server_datap) return platform().quit();
    // A second call during the wait returns here, so one poll and one deadline are in force.
    if (std::exchange(the_host->is_exiting_, true)) return;

    // The poll holds its own reference, so the transport outlives the host if the host goes first.
    const Ref<DataProvider_Nodra> server = the_host->server_datap;
    Core::sendChanges();
    server->handleCmdQueue();
    zunFunctor::pingCall_tf("exit", kExitPollMs,
                            [server, deadline = currentClock().tickMs() + kLongestExitWaitMs] {
                                // Flushed again at each poll, so that commands still in the queue
                                // are sent too.
                                server->handleCmdQueue();
                                if (server->statRequests() > 0 && currentClock().tickMs() < deadline)
                                    return false;
                                platform().quit();
                                return true;
                            });
}

}  // namespace apsis
