/*
 * Stands in for the web page that would otherwise host the game. The first invocation creates the
 * single ExeSetup, which builds the session and the page configuration from the user file and the
 * command line; the game starts after the attempt to have that session signed. From then on the
 * game asks through getJsValue and callJs, and hears back through the one callback that it
 * registers with addJsCallback.
 */
#include "app/emulation/exe_setup.h"

#include "app/emulation/analytics.h"
#include "app/emulation/balance_watch.h"
#include "app/emulation/device_session.h"
#include "app/emulation/rating.h"
#include "app/emulation/store_payments.h"
#include "app/host/view_core.h"
#include "app/startup/bootstrap_exe.h"
#include "app/startup/bootstrap_web.h"
#include "assets/asset_request.h"
#include "base/text.h"
#include "base/url.h"
#include "core/configs.h"
#include "core/functor.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/number_util.h"
#include "core/settings.h"
#include "core/string_util.h"
#include "core/time_util.h"
#include "data/user.h"
#include "platform/platform.h"
#include "platform/system.h"
#include "platform/url.h"
#include "platform/window.h"
#include "scene/debug_console.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr int kPlayerEventsDelayMs = 100;
// Together with the interval below, a payment is followed for about 100 * 5 = 500 seconds, plus
// the time that the answers take.
constexpr int kBalancePolls = 100;
constexpr int kBalancePollSec = 5;

// Keeps the setup alive and also tells onInvokeEvent that the first invocation has been handled.
Ref<ExeSetup> ex_instance;

// `host_id` and `profile` describe the same host and must change together.
struct StartOptions {
    std::string nick;
    const char* host_id = "HEXLUME";
    const Settings::HostProfile* profile = &settings().host_hx;
    bool debug = false;
};

// The mode and the hosts must match exactly, while "-user=" is looked for anywhere in an argument:
// "-user=ann" gives the nick "ann". Later arguments override earlier ones, and unknown ones are
// ignored.
StartOptions readCommandLine(std::string own_nick) {
    StartOptions options{.nick = std::move(own_nick)};
    for (const std::string& argument : zunBootstrapMiniExe::COMMANDLINE_OPTS) {
        if (argument == "-mode=debug") {
            options.debug = true;
        } else if (argument == "-host=vk") {
            options.host_id = "VKONTAKTE";
            options.profile = &settings().host_vk;
        } else if (argument == "-host=od") {
            options.host_id = "ODNOKL";
            options.profile = &settings().host_od;
        } else if (contains(argument, "-user=")) {
            options.nick = replaceAll(argument, "-user=", "");
        }
    }
    return options;
}

// Despite the name, the session is not signed yet: "hkey" stays empty until DeviceSession::sign
// fills it. "h2" is the tag by which that answer is matched, an "x" followed by a checksum of the
// current time.
Value signedSession(const StartOptions& options) {
    const std::string time_tag = "x" + std::to_string(zunNumberUtil::crc16(zunTimeUtil::formatTime()));
    return Value::record({
        {"referrer_type", ExeSetup::HOST_REFERER},
        {"refnick", options.nick},
        {"h1", options.nick},
        {"h2", time_tag},
        {"state", DataProvider_IFrame::CONST_PERM_POST + DataProvider_IFrame::CONST_STATE_INSTALLED},
        {"hkey", ""},
    });
}

// This host knows no friends, so both lists are empty. announcePlayer later sends them and "self"
// to the game.
Value pageConfiguration(const StartOptions& options, const UserFile& user) {
    return Value::record({
        {"client_config_ver", ExeSetup::HOST_FCVER},
        {"debug_local", options.debug ? 1 : 0},
        {"host_id", options.host_id},
        {"server_config_url", settings().address(options.profile->config_url)},
        {"all_friends", Value::list()},
        {"app_friends", Value::list()},
        {"self", Value::record({{"refnick", options.nick},
                                {"fname", user.user_name},
                                {"lname", ""},
                                {"pf", ""},
                                {"ppic", user.ppic},
                                {"sex", TUser::GENDER_NA},
                                {"age", 0},
                                {"lang", user.lang}})},
    });
}

// Opening a page reports no failure to the player; the log tells where it went wrong.
void openInBrowser(const std::string& url) {
    // Failure can show in two ways: at once in the result, or later through the callback, which
    // therefore holds its own copy of the address.
    const auto opened =
        platform().system().openAddress(url, [url] { zunMixins::LOG("ExeSetup: no browser opened " + url); });
    if (!opened) zunMixins::LOG("ExeSetup: cannot open " + url, opened.error());
}

// The address in the settings is a template whose macros are filled from these fields. They are
// encoded first, so that a title such as "a&b" goes in as "a%26b" and does not split the query.
std::string paymentPageUrl(const Value& params) {
    const TUser* user = Core::getCurrentUser();
    const Value fields = Value::record({{"user_id", percentEncode(user ? user->ref_nick : "")},
                                        {"service", percentEncode(params["ptype_id"].textOr())},
                                        {"price", percentEncode(params["amount"].textOr())},
                                        {"title", percentEncode(params["title"].textOr())}});
    return zunI18nMan::applyTextMacros(settings().address(settings().payment_url), {fields});
}

}  // namespace

// The lock taken here is released in onInvokeEvent, after the game has been started; until an
// invocation arrives, the preloader waits.
void ExeSetup::bootstrapGame() {
    zunBootstrapMiniWeb::preloaderLock("loader");
    platform().window().invoked.connect(&onInvokeEvent);
}

void ExeSetup::onInvokeEvent(const Invocation& invocation) {
    if (ex_instance) return;
    // Comes before initialize(), which reads the command line and the user file.
    zunBootstrapMiniExe::amust_initWithInvocation(
        invocation, {"images_tev/", settings().asset_host, std::string(kLocalAssetFolder)});
    ex_instance = make<ExeSetup>();
    ex_instance->initialize();
    // A bridge that is already in place is kept. The pointer does not own the setup; `ex_instance`
    // does.
    if (!zunMixins::HOST_BRIDGE2JS) zunMixins::HOST_BRIDGE2JS = ex_instance.get();
    // The game starts once the server has signed its session.
    DeviceSession::sign(ex_instance->struct_user_session_, ex_instance->clientvars_["host_id"].toText(), [] {
        // Also reached when the server did not answer or refused to sign. The game then starts
        // with an empty "hkey".
        ViewCore::bootstrapGame();
        zunMixins::WARN("ExeSetup: UserFile: " + zunBootstrapMiniExe::getAppFile(UserFile::USERDAT_FILE));
        zunBootstrapMiniWeb::preloaderUnlock("loader");
    });
}

void ExeSetup::initialize(const Value&) {
    g_user_data_ = UserFile::loadOrCreate();
    // The nick from the user file is only the default, which "-user=" replaces. Session and
    // configuration are built from the same options, so both name the same player.
    const StartOptions options = readCommandLine(g_user_data_.ref_nick);
    // Only ever switches tracing on, so tracing that is already enabled stays so without the debug
    // mode.
    DebugConsole::tracing |= options.debug;
    struct_hostCaps_ = Value::record({{"lang", g_user_data_.lang},
                                      {"allowPayments", true},
                                      {"allowNotifications", false},
                                      {"allowOpenProfile", true},
                                      {"useClientNativeCallbacks", true}});
    struct_user_session_ = signedSession(options);
    clientvars_ = pageConfiguration(options, g_user_data_);
    zunConfigs::ALLOW_BANK = 1;
    // On desktop `store_` stays null, which is how makePayment knows that it has to open the
    // payment page.
    if (!zunConfigs::IS_MOBILE) return;

    // The store hands over the sending of its receipt, which runs as the watch's `when_ready`. The
    // balance is thus asked for before the receipt goes out, and the purchase does not slip into
    // the baseline.
    store_ = make<StorePayments>(whileAlive(this, [](ExeSetup& setup, std::function<void()> send_receipt) {
        setup.watchBalanceChanges(kBalancePolls, kBalancePollSec, std::move(send_receipt));
    }));
    askForRatingAtStation();
}

Value ExeSetup::getJsValue(std::string_view key) {
    if (key == "json_caps") return struct_hostCaps_;
    return key == "json_config" ? clientvars_ : Value(nullptr);
}

// Holds one callback; a later registration replaces it and has the player announced again. The
// events come from a timer, not from within this call.
bool ExeSetup::addJsCallback(std::string_view jsName, PageCallback callback) {
    if (jsName != "junction_onApiEvent") return false;
    onJsCall_ = std::move(callback);
    zunFunctor::delayCall(kPlayerEventsDelayMs, whileAlive(this, &ExeSetup::announcePlayer));
    return true;
}

// `mpar1` names the request and `mpar2` holds its parameters. Only api_getSession returns
// something; the result of a payment arrives later as an event, and an unknown name gives null.
Value ExeSetup::callJs(std::string_view mname, const Value& mpar1, const Value& mpar2) {
    if (mname != "junction_client2js") return nullptr;
    const std::string& api = mpar1.text();
    if (api == "api_getSession") return struct_user_session_;
    if (api == "api_statHit") gaStatHit(mpar2, struct_user_session_["refnick"].textOr());
    if (api == "api_openPage") openPage(mpar2);
    if (api == "api_makePayment") makePayment(mpar2);
    return nullptr;
}

Value ExeSetup::loadJsFile(std::string_view mname) {
    return zunBootstrapMiniExe::loadJsFile(mname);
}

void ExeSetup::saveJsFile(std::string_view mname, const Value& content) {
    zunBootstrapMiniExe::saveJsFile(mname, content);
}

// Events raised before the game has registered its callback are dropped, not queued.
void ExeSetup::raise(const char* event, const Value& value) const {
    if (onJsCall_) onJsCall_(event, value);
}

void ExeSetup::announcePlayer() const {
    raise("friendsAllLoaded", clientvars_["all_friends"]);
    raise("friendsAppLoaded", clientvars_["app_friends"]);
    raise("userLoaded", clientvars_["self"]);
}

// Only CONST_PAGE_ANY takes the address from the caller; any other page leads to the game's group
// page in the player's language.
void ExeSetup::openPage(const Value& params) const {
    if (params["page"].toInt() == DataProvider_IFrame::CONST_PAGE_ANY)
        return openInBrowser(params["url"].textOr());
    // Joined as a query pair, so that an address without a query of its own still names a page.
    openInBrowser(zunStringUtil::appendUrlQueryPair(settings().address(settings().game_group_url), "lang",
                                                    g_user_data_.lang));
}

void ExeSetup::makePayment(const Value& params) {
    // No watch is started here for the store, because it starts one itself through the callback
    // from initialize().
    if (store_) return store_->buy(params["ptype_id"].toInt(), params["title"].textOr());
    openPaymentPage(params);
    watchBalanceChanges(kBalancePolls, kBalancePollSec);
}

// The system's browser keeps the page's address in its history, so the address carries no session: the
// server issues an order for this payment, which the page books and which can do nothing else.
void ExeSetup::openPaymentPage(const Value& params) const {
    const TUser* user = Core::getCurrentUser();
    if (!user || !ViewCore::instance()) return;
    const std::string url = paymentPageUrl(params);
    // The address is complete before the request, and the callback only adds the order. If no
    // order comes, no page opens, but the watch from makePayment goes on and reports payFail once
    // its tries are used up.
    ViewCore::instance()->iframe_datap->server_getPaymentOrder(
        user->ref_nick, params["ptype_id"].textOr(), [url](const Value& answer) {
            const std::string order = answer["order"].textOr();
            if (order.empty()) return zunMixins::LOG("ExeSetup: no order for the payment", answer);
            const std::string address = zunStringUtil::appendUrlQueryPair(url, "order", order);
            zunMixins::WARN("ExeSetup: api_makePayment url:", address);
            openInBrowser(address);
        });
}

void ExeSetup::watchBalanceChanges(int max_tries, int sec_interval, std::function<void()> when_ready) {
    const auto report =
        whileAlive(this, [](ExeSetup& setup, bool paid) { setup.raise(paid ? "paySuccess" : "payFail"); });
    // The watch is stored nowhere, as it keeps itself alive. Each payment gets its own, so several
    // may run at the same time.
    make<BalanceWatch>(max_tries, sec_interval, report)->start(std::move(when_ready));
}

}  // namespace apsis
