// The host's actions, and the signing of what it sends.
#include <fmt/format.h>

#include "app/host/fatal_error.h"
#include "app/host/view_core.h"
#include "audio/host_specials.h"
#include "base/json.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/string_util.h"
#include "core/time_util.h"
#include "data/constants.h"
#include "data/game_db.h"
#include "data/user.h"
#include "game/widgets/game_pause.h"
#include "net/session_fields.h"
#include "net/url_poster.h"
#include "platform/inflate.h"
#include "session/core.h"

namespace apsis {
namespace {

constexpr int kFlushIntervalMs = 1500;

// The function is captured by value because the answer may come after the caller's record is gone.
AnswerHandler handlerOf(const Value& function) {
    return [function](const Value& answer) { function.call({answer}); };
}

}  // namespace

// An action found in the table ends here and does not reach the real-time link; any other name is
// passed on to the link. To add an action of the host's own, add a pair to the table.
void ViewCore::hostAction(std::string_view action_name, const Value& params) {
    static constexpr std::pair<std::string_view, void (ViewCore::*)(const Value&)> kOwnActions[] = {
        {IConstants::EVNT_JSBRIDGE, &ViewCore::onPageCall},
        {Constants::EVENTID_HOSTONLINEPP, &ViewCore::askForOnlineFriends},
        {IConstants::HOST_API_REASON_EXTERNALPLAYER, &ViewCore::playExternally},
        {IConstants::HOST_API_REASON_OPENURL, &ViewCore::openUrl},
        {IConstants::HOST_API_REASON_LOAD_GD, &ViewCore::downloadConfiguration},
        {IConstants::HOST_API_REASON_LOAD_GD_OK, &ViewCore::createTransports},
        {IConstants::HOST_API_REASON_FATALERROR, &ViewCore::showFatalError},
        {IConstants::HOST_API_REASON_ADMINWARN, &ViewCore::sendAdminReport},
    };
    for (const auto& [name, action] : kOwnActions) {
        if (name == action_name) return (this->*action)(params);
    }
    real_time_.perform(action_name, params);
}

void ViewCore::onPageCall(const Value& params) {
    zunMixins::WARN("EVNT_JSBRIDGE", params);
    // This is the one page message acted upon; others are merely logged.
    if (params["wparam"] == "toggleFullscreen") GamePause::fullScreenEnableAsk();
}

void ViewCore::askForOnlineFriends(const Value& params) {
    // The handler is set before the request so that an early answer finds it. There is one slot,
    // so a new request takes over from the handler of the one before.
    iframe_datap->callbacks.onOnlineFriends = handlerOf(params["onOk"]);
    iframe_datap->js_api_getFriendsOnline();
}

void ViewCore::playExternally(const Value& params) {
    iframe_datap->js_api_externalPlayer(params);
}

void ViewCore::openUrl(const Value& params) {
    zunMixins::WARN("HOST_API_REASON_OPENURL:", params);
    zunHostSpecials::fullscreenToggle(-1);
    iframe_datap->js_api_openPage(DataProvider_IFrame::CONST_PAGE_ANY,
                                  Value::record({{"url", params["url"]}}));
}

// The address comes from what copyPageData stored, so the page must have given its configuration
// first. Each pass of the loop appends one pair to the URL built so far. The callbacks copy
// params, as they run after this method has returned.
void ViewCore::downloadConfiguration(const Value& params) {
    std::string url = host_config_["server_config_url"].toText();
    const Value::Entry query[] = {{"method", GameDBv3::SERVERCMD_LOADGD_ZIP},
                                  {"host_id", host_config_["host_id"]},
                                  {"user_id", host_config_["user_ref_nick"].textOr()},
                                  {"v", params["ttl"]}};
    for (const auto& [key, value] : query) url = zunStringUtil::appendUrlQueryPair(url, key, value);
    zunMixins::LOG("HOST_API_REASON_LOAD_GD:", url);
    // onNotOk hears of failed transfers only. A body that arrives but cannot be unpacked or parsed
    // reaches onOk as null, so the caller has to test for that.
    UrlPoster::postUrl_CB1(
        url, {},
        {.onError = [params](const HttpResponse& failure) { params["onNotOk"].call({failure.describe()}); },
         .onOk =
             [params](const HttpResponse& answer) { params["onOk"].call({unzipServerGd(answer.body)}); }});
}

// Inflates the raw stream, takes the JSON out of its wrapping if there is one, and parses it. Bad
// input at either stage is logged and gives null instead of an exception.
Value ViewCore::unzipServerGd(const std::string& bytes) {
    const auto refuse = [&](std::string_view reason, std::string_view data) -> Value {
        zunMixins::LOG(fmt::format("unzipServerGd: error {}, rawdata len={} (initial={})\nData:\n{}", reason,
                                   data.size(), bytes.size(), data));
        return nullptr;
    };
    const Expected<std::string> inflated = inflateRaw(bytes);
    // Here the log gets the bytes as received, since there is no inflated text yet; a parse error
    // below logs the inflated text.
    if (!inflated) return refuse(inflated.error(), bytes);

    constexpr std::string_view kMarker = R"(""")";
    // The JSON may stand between two triple quotes: from x = """{"a":1}""" the part {"a":1} is
    // parsed. Without the marker the whole text is taken.
    const std::string text =
        apsis::contains(*inflated, kMarker) ? zunStringUtil::between(*inflated, kMarker, kMarker) : *inflated;
    zunMixins::LOG(fmt::format("unzipServerGd: len after unzip {}", inflated->size()));
    try {
        return parseJson(text);
    } catch (const JsonError& error) {
        return refuse(error.what(), *inflated);
    }
}

// Needs the game data loaded, because the addresses are read from its parameters. The transports
// are made once and kept on a repeated call, while the onOk callback is replaced each time.
void ViewCore::createTransports(const Value& params) {
    const RequestSigner sign = whileAlive(this, &ViewCore::serverDataProvider_SignRequest);
    const auto address = [](std::string_view key) { return GameDBv3::getUserGameParamS(nullptr, key); };
    if (!server_datap) {
        server_datap = make<DataProvider_Nodra>();
        // With the refnick "42" at second 1000 this is "id42ts1000"; without a refnick it starts
        // with "idunk".
        server_datap->instance_uniq_id = fmt::format(
            "id{}ts{}", iframe_datap->js_session["refnick"].textOr("unk"), zunTimeUtil::getTimestampSec());
        // Pushes that matter come by the real-time link; the main API's are accepted and ignored.
        server_datap->initProvider(address("server_mainapi_url"), kFlushIntervalMs,
                                   {.onServerCommand = [](const Value&) {},
                                    .signCommand = whileAlive(this, &ViewCore::serverDataProvider_SignCmd),
                                    .signRequest = sign});
    }
    // This one test covers both JSON transports, so json_datap and json_billp have to be created
    // together.
    if (!json_datap) {
        json_datap = make<DataProvider_JSON>();
        json_datap->setup({address("server_hostapi_url"), sign});
        iframe_datap->api_datap = json_datap.get();
        json_billp = make<DataProvider_JSON>();
        json_billp->setup({address("server_billapi_url"), sign});
    }
    // Must be set before the next call, which checks for it. If page data is still lacking, that
    // call returns false and a later page callback completes the login.
    host_config_.set("server_config_onloaded", params["onOk"]);
    handleJsInfoUpdate(nullptr);
}

void ViewCore::showFatalError(const Value& params) {
    const Ref<FatalError> error = params.object<FatalError>();
    // Parameters that carry no FatalError still bring up the dialog, with a default record.
    FatalRecord record = error ? error->record : FatalRecord();
    Core::showFatalError(record);
    // An unset admin_warn counts as yes; a record has to say false to keep the report from being
    // sent.
    if (record.admin_warn.value_or(true))
        sendAdminReport(Value::record({{"message", adminReportOf(record)}}));
}

// Before createTransports has run there is no way to send, and the report is dropped.
void ViewCore::sendAdminReport(const Value& params) {
    if (!json_datap) return;
    std::string text = params["message"].textOr();
    if (const TUser* user = Core::getCurrentUser()) {
        // Whichever line of the log may have quoted them, the player's secrets stay out of the report.
        for (const std::string& secret : {user->user_session, user->rt_key}) {
            // An empty secret is skipped, as it names no text to replace.
            if (!secret.empty()) text = replaceAll(text, secret, "***");
        }
        text = "User: " + user->ref_nick + "\n" + text;
    }
    // Goes to the configuration's address and not to the one that json_datap was set up with.
    json_datap->request(GameDBv3::SERVERCMD_ADMINWARN, {.api_url = host_config_["server_config_url"].toText(),
                                                        .params = Value::record({{"msg", text}}),
                                                        .request_now = true});
}

// Protected commands get a "_t" computed from the player, the method "m" and the data "d", so "d"
// must be final by now. The entry is set through the const reference, on the command that was
// passed in. Other commands pass unchanged.
Value ViewCore::serverDataProvider_SignCmd(const Value& command) {
    const std::string method = command["m"].textOr();
    if (GameDBv3::isProtectedCommand(method)) {
        command.set("_t", GameDBv3::protectSrvParams(Core::getCurrentUser(), method, command["d"]));
    }
    return command;
}

// Shared by all three server transports. Before the login there is no player, and sessionFields is
// given nullopt in place of a session. The result is true in every case, so no request is held
// back here.
bool ViewCore::serverDataProvider_SignRequest(const HttpRequest&, Form& fields) {
    const TUser* user = Core::getCurrentUser();
    const Form session = sessionFields(host_config_, user ? std::optional(user->user_session) : std::nullopt);
    for (const auto& [name, value] : session.fields()) fields.set(name, value);
    return true;
}

}  // namespace apsis
