/*
 * Turns the game's requests into named calls on the page behind the bridge, and the page's events
 * into stored fields and host callbacks. Events end in on_jsCall by one of two roads:
 * pumpJsCallbacks fetches them from the page, or attachToPage has the page push them, as the
 * capability record decides. Calls made through callPage pump first, so a callback may run before
 * the page sees the new call. Commands for the server take another road, through askHostApi and
 * the client that the host attaches.
 */
#include "net/data_provider_iframe.h"

#include <fmt/format.h>

#include "base/json.h"
#include "base/text.h"
#include "base/url.h"
#include "core/configs.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "core/object_util.h"
#include "core/time_util.h"
#include "net/server_request.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace apsis {
namespace {

constexpr int kPumpPeriodMs = 1000;
constexpr int kIdlePollSec = 2;
// For how long after a call its answer is polled for at every pump.
constexpr int kAnswerWindowSec = 60;
// Payments get a longer window than other calls: with a pump every 1000 ms, the page is asked
// about once a second for up to 600 seconds.
constexpr int kPaymentWindowSec = 600;
constexpr int kShortestPictureUrl = 5;

// Does not pump, since pumpJsCallbacks itself fetches events through it. Without a bridge the call
// is dropped and the result is an empty Value.
Value callApi(std::string_view api_name, const Value& parameters = {}) {
    IGameHostBridge* bridge = zunMixins::HOST_BRIDGE2JS;
    return bridge ? bridge->callJs("junction_client2js", api_name, parameters) : Value();
}

// The page may hand over a record or its JSON as percent-encoded text. If the text does not parse,
// the error is logged, `value` still holds the undecoded text, and construction goes on with
// whatever asRecord makes of it.
Value readPageRecord(std::string_view name) {
    IGameHostBridge* bridge = zunMixins::HOST_BRIDGE2JS;
    Value value = bridge ? bridge->getJsValue(name) : Value();
    if (value.isText()) {
        const std::string text = percentDecode(value.text());
        try {
            value = parseJson(text);
        } catch (const JsonError& error) {
            zunMixins::LOG(fmt::format("DataProvider_IFrame: Error parsing JSON:\n{}{}", error.what(),
                                       describeRawData(text)));
        }
    }
    return value.asRecord();
}

// The three passes over doubled blanks fold a run of up to eight into one.
std::string singleLine(const Value& value) {
    // The order matters: carriage returns go before line feeds become blanks, and doubled blanks
    // are folded last, so that the blanks made here fold too. For a, CR, LF, tab, b the text
    // becomes a, two blanks, b, and then "a b".
    constexpr std::pair<std::string_view, std::string_view> kReplacements[] = {
        {"@", " "}, {"\r", ""}, {"\n", " "}, {"\t", " "}, {"\"", "'"}, {"  ", " "}, {"  ", " "}, {"  ", " "}};
    std::string text = value.textOr();
    for (const auto& [from, to] : kReplacements) text = replaceAll(text, from, to);
    return text;
}

// Ids keep the page's order and duplicates, and numbers become text, so that the list has one
// type. Entries of other kinds are skipped: [17, "x9", null] gives two ids.
std::vector<std::string> readFriendIds(const Value& list) {
    std::vector<std::string> ids;
    for (const Value& id : list.items()) {
        if (id.isText() || id.isNumber()) ids.push_back(id.toText());
    }
    return ids;
}

Value::List readFriendRecords(const Value& list) {
    Value::List friends;
    for (const Value& person : list.items()) {
        if (!person.isRecord()) continue;
        // The nickname is set on the copy, so the record that came with the event keeps its own.
        // The copy is shallow: nested values are still shared with it.
        friends.push_back(person.shallowCopy());
        friends.back().set("ref_nick", person["ref_nick"].textOr());
    }
    return friends;
}

// A capability holds only as the boolean true: a page that writes "false" or 0 has not granted it.
bool isGranted(const Value& caps, std::string_view capability) {
    const Value value = caps[capability];
    return value.isBoolean() && value.truthy();
}

// By value, because a handler may replace itself.
void deliver(AnswerHandler handler, const Value& value) {
    if (handler) handler(value);
}

}  // namespace

// The capabilities must be read before the body runs, because the first pump chooses between
// polling and attaching by them.
DataProvider_IFrame::DataProvider_IFrame(PageCallbacks host_callbacks, IServerDataProvider* host_api)
    : js_caps(readPageRecord("json_caps")),
      js_config(readPageRecord("json_config")),
      api_datap(host_api),
      callbacks(std::move(host_callbacks)) {
    zunFunctor::pingWhileAlive("jspump", kPumpPeriodMs, this,
                               [](DataProvider_IFrame& self) { self.pumpJsCallbacks(); });
    // Comes before the first pump, so that the host can attach its API client before the first
    // events are handled.
    notify(callbacks.onConfigLoaded);
    pumpJsCallbacks(kAnswerWindowSec);
    // Comes after the callback, so a value set there does not outlast a missing grant. A grant
    // leaves the setting as it is.
    if (!isGranted(js_caps, "allowPayments")) zunConfigs::ALLOW_BANK = 0;
}

Value DataProvider_IFrame::js_api_getSession() {
    const Value answer = callPage("api_getSession");
    js_session = answer.asRecord();
    // With 0 no permission or state bit is set, so callers can test bits without checking for a
    // missing field.
    if (js_session["state"].isNil()) js_session.set("state", 0);
    return js_session;
}

void DataProvider_IFrame::js_api_inviteFriends(const std::string& refnick) {
    callPage("api_inviteFriends", Value::record({{"refnick", refnick}}));
}

void DataProvider_IFrame::js_api_getFriendsOnline() {
    callPage("api_getFriendsOnline", {}, kAnswerWindowSec);
}

void DataProvider_IFrame::js_api_loadImage(const std::string& url) {
    callPage("api_loadImage", Value::record({{"url", url}}), kAnswerWindowSec);
}

void DataProvider_IFrame::js_api_openPage(int page, const Value& parameters) {
    const Value record = parameters.asRecord();
    // Set last, so that the argument wins over a "page" among the parameters.
    record.set("page", page);
    callPage("api_openPage", record);
}

void DataProvider_IFrame::js_api_openUserProfile(const std::string& refnick) {
    js_api_openPage(CONST_PAGE_USERPROF, Value::record({{"refnick", refnick}}));
}

void DataProvider_IFrame::js_api_makePayment(int ptype_id, const std::string& title, double amount) {
    // Without the grant the page is not called, and the failure notice runs before this method
    // returns. Otherwise the outcome comes later, as a "paySuccess" or "payFail" event.
    if (!isGranted(js_caps, "allowPayments")) return notify(callbacks.onPurchaseFail);
    callPage("api_makePayment", Value::record({{"ptype_id", ptype_id}, {"title", title}, {"amount", amount}}),
             kPaymentWindowSec);
}

void DataProvider_IFrame::js_api_postNews(const NewsPost& post) {
    callPage("api_postNews", Value::record({{"news_title", post.news_title},
                                            {"news_text", post.news_text},
                                            {"image_url", post.image_url},
                                            {"target_refnick", post.target_refnick},
                                            {"action_title", post.action_title},
                                            {"action_hash", post.action_hash},
                                            {"target_network", post.target_network}}));
}

void DataProvider_IFrame::js_api_postChat(const std::string& text, const Value& flags,
                                          const std::string& ref_nick, const std::string& name,
                                          const std::string& ppic) {
    callPage("api_postChat",
             Value::record(
                 {{"text", text}, {"flags", flags}, {"ref_nick", ref_nick}, {"name", name}, {"ppic", ppic}}));
}

// Goes straight to callApi, so no pending events are delivered while the caller is still at work.
void DataProvider_IFrame::js_api_statHit(const Value& hit) {
    callApi("api_statHit", hit);
}

void DataProvider_IFrame::js_api_externalPlayer(const Value& parameters) {
    callApi("api_externalPlayer", parameters.valueOr(Value::record()));
}

void DataProvider_IFrame::server_sendNotf(const std::string& uid_to, const std::string& text, int floodable) {
    if (!isGranted(js_caps, "allowNotifications")) return;
    askHostApi(
        SERVERCMD_SEND_NOTF,
        Value::record(
            {{"method", SERVERCMD_SEND_NOTF}, {"uid_to", uid_to}, {"flood_risk", floodable}, {"text", text}}),
        {});
}

// `onOk` hears of success only. A failure goes to the log, so a caller must not count on being
// called back.
void DataProvider_IFrame::server_getUserLpts(const std::string& uid, AnswerHandler onOk) {
    askHostApi(SERVERCMD_SEND_LPTSINFO, Value::record({{"action", SERVERCMD_SEND_LPTSINFO}, {"uid", uid}}),
               std::move(onOk));
}

void DataProvider_IFrame::server_getPaymentOrder(const std::string& uid, const std::string& service,
                                                 AnswerHandler onOk) {
    askHostApi(SERVERCMD_PAYMENT_ORDER,
               Value::record({{"action", SERVERCMD_PAYMENT_ORDER}, {"uid", uid}, {"service", service}}),
               std::move(onOk));
}

void DataProvider_IFrame::askHostApi(const char* method, const Value& fields, AnswerHandler onOk) {
    // Holds its own copy of `fields`, because an error may arrive after askHostApi has returned.
    const auto log_failure = [fields](const Value& response) {
        zunMixins::LOG(fmt::format("DataProvider_IFrame: _ignoreResult, response={}\nparams={}",
                                   zunObjectUtil::stableRepr(response), zunObjectUtil::stableRepr(fields)));
    };
    // Here the request is dropped: it is not kept for a client attached later, and `onOk` never
    // runs.
    if (!api_datap) return log_failure("the host API is not attached yet");
    api_datap->makeRequest(method, fields, std::move(onOk), log_failure);
}

// Pumping first hands over earlier events before the page acts on this call, and opens the answer
// window in the same step.
Value DataProvider_IFrame::callPage(std::string_view api_name, const Value& parameters, int window_sec) {
    pumpJsCallbacks(window_sec);
    return callApi(api_name, parameters);
}

// Called at second 1000 with a window of 60, it polls at each pump up to and including second
// 1060. After that a pump polls only when the idle check says that 2 seconds have passed.
void DataProvider_IFrame::pumpJsCallbacks(int window_sec) {
    // A page that pushes its events is not polled, and the window has no effect. Each pump comes
    // here, which is what repeats a failed attach.
    if (isGranted(js_caps, "useClientNativeCallbacks")) return attachToPage();

    const std::int64_t now = zunTimeUtil::getTimestampSec();
    if (window_sec > 0) callbackExpectedTill_ = now + window_sec;
    if (now > callbackExpectedTill_ && !zunTimeUtil::spanCheckElapsedSec("ifpp", kIdlePollSec)) return;
    // An event is a pair: its name, then its value.
    for (const Value& event : callApi("api_getPendingEvents").items()) on_jsCall(event[0].textOr(), event[1]);
}

void DataProvider_IFrame::attachToPage() {
    // The flag turns true only on success, so the page gets one registration, while a missing
    // bridge or a refusal is tried again at the next pump.
    if (callbackOk_) return;
    IGameHostBridge* bridge = zunMixins::HOST_BRIDGE2JS;
    const IGameHostBridge::PageCallback on_event =
        whileAlive(this, [](DataProvider_IFrame& self, const Value& event, const Value& value) {
            self.on_jsCall(event.textOr(), value);
        });
    callbackOk_ = bridge && bridge->addJsCallback("junction_onApiEvent", on_event);
    zunMixins::LOG(callbackOk_ ? "DataProvider_IFrame: pumpJsCallbacks attach: ok"
                               : "DataProvider_IFrame: pumpJsCallbacks attach: fail");
}

// Both roads meet here. Loaded data is stored before its notice goes out, so that a handler reads
// the new fields, and each list replaces the former one whole.
void DataProvider_IFrame::on_jsCall(const std::string& event, const Value& value) {
    zunMixins::LOG("DataProvider_IFrame: on_jsCall " + event);
    if (event == "friendsAllLoaded") {
        host_all_friends = readFriendRecords(value);
        notify(callbacks.onAllFriendsLoaded);
    } else if (event == "friendsAppLoaded") {
        host_friends = readFriendIds(value);
        notify(callbacks.onAppFriendsLoaded);
    } else if (event == "userLoaded") {
        readUser(value);
        notify(callbacks.onSelfLoaded);
    } else if (event == "paySuccess") {
        notify(callbacks.onPurchaseSuccess);
    } else if (event == "payFail") {
        notify(callbacks.onPurchaseFail);
    } else if (event == "friendsOnline") {
        deliver(callbacks.onOnlineFriends, value);
    } else if (event == "jsloader") {
        deliver(callbacks.onJsLoader, value);
    } else if (const auto on_command = callbacks.onJsCommand) {
        // Names not matched above are commands for the host. Its handler can rely on a list:
        // anything else arrives as an empty one.
        on_command(event, value.isList() ? value : Value::list());
    }
}

// Every field is overwritten, so an event that lacks one does not leave the value of an earlier
// event in place.
void DataProvider_IFrame::readUser(const Value& user) {
    host_uid = singleLine(user["refnick"]);
    host_fname = singleLine(user["fname"]);
    host_lname = singleLine(user["lname"]);
    host_ppic = singleLine(user["ppic"]);
    host_ppic2 = singleLine(user["ppic2"]);
    host_pf = singleLine(user["pf"]);
    host_sex = Value(singleLine(user["sex"])).toInt();
    host_age = Value(singleLine(user["age"])).toInt();
    host_lang = singleLine(user["lang"]);
    // A second picture address of 4 units or fewer gives way to the first picture; one of exactly
    // 5 is kept.
    if (length16(host_ppic2) < kShortestPictureUrl) host_ppic2 = host_ppic;
    // The language comes from the user, then from the page's configuration, then from the device;
    // each is asked only if the one before gave nothing.
    if (host_lang.empty()) host_lang = js_config["lang"].textOr();
    if (host_lang.empty()) host_lang = platform().system().capabilities().language();
}

// The provider is passed along because onConfigLoaded runs inside the constructor, when the
// creator has no pointer to it yet.
void DataProvider_IFrame::notify(PageCallbacks::Notice notice) {
    if (notice) notice(*this);
}

}  // namespace apsis
