/*
 * Carries numbered commands out by HTTP POST and matches answers to them, while a WebSocket is
 * kept open for pushes. A command waits in queue2send_ until active_ is true, moves to
 * queue2receive_ as it is posted, and leaves when handleMessage finds its id, whether the answer
 * came by POST or socket. A close leads straight to reconectWs, an error only after a delay and if
 * still inactive. closecount_ limits how often reconectWs connects before it pauses.
 */
#include "net/data_provider_ws.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/json.h"
#include "base/text.h"
#include "base/url.h"
#include "core/configs.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "core/object_util.h"
#include "core/time_util.h"
#include "net/url_poster.h"
#include "platform/web_socket.h"

namespace apsis {
namespace {

constexpr int kReconnectWindowSec = 10;
constexpr int kMaxClosesPerWindow = 5;
constexpr int kPaused = -1;  // The close count while the channel waits out a pause.
constexpr double kPauseMs = 5 * kMsPerMinute;
constexpr double kRetryAfterErrorMs = 10 * kMsPerMinute;
constexpr double kManualReconnectMs = 200;
constexpr std::string_view kCredentialField = "rt_key";

// The log is shown in the console and sent with reports, so the battle token and the link's credential
// stay out of it.
Value withTokenMasked(const Value& value) {
    // The recursion writes only into copies, so the commands waiting for answers keep their real
    // fields.
    const Value copy = value.shallowCopy();
    for (std::size_t i = 0; i < value.items().size(); ++i) copy.set(i, withTokenMasked(value[i]));
    for (const auto& [key, field] : value.entries()) {
        const bool is_secret = key == "client_rt_token" || key == kCredentialField;
        copy.set(key, is_secret ? "***" : withTokenMasked(field));
    }
    return copy;
}

AnswerHandler handlerOr(AnswerHandler handler, const Value& fallback) {
    if (handler || !fallback.isFunction()) return handler;
    return [fallback](const Value& message) { fallback.call({message}); };
}

}  // namespace

// exec_url is built from the members because the parameters are already moved from, so both
// members must stay declared before it.
DataProvider_WS::DataProvider_WS(std::string server, std::string data_island, std::string own_channel,
                                 std::vector<std::string> read_channels, AnswerHandler onUnknownMessage)
    : websocket_url(std::move(server)),
      websocket_dataisland(std::move(data_island)),
      websocket_rwc(std::move(own_channel)),
      websocket_rc(std::move(read_channels)),
      exec_url(fmt::format("http://{}exec?di={}", websocket_url, websocket_dataisland)),
      exec_onUnknownMessage_(std::move(onUnknownMessage)) {}

// Defined here because the header only forward-declares WebSocket, and unique_ptr needs the full
// type to delete it.
DataProvider_WS::~DataProvider_WS() = default;

void DataProvider_WS::connect() {
    // Kept apart from the credential, because this text is logged below.
    const std::string url =
        fmt::format("ws://{}sub?rtslots={}/{}", websocket_url, websocket_rwc, join(websocket_rc, "/"));
    active_ = false;
    connection_start_ts_ = 0;
    // Dropping the old socket closes it and silences it, so no push can arrive twice.
    websocket_ = std::make_unique<WebSocket>(
        SocketAddress{.url = fmt::format("{}&{}={}", url, kCredentialField, percentEncode(credential_)),
                      .origin = "*",
                      .protocol = "rtapi"},
        SocketListener{.on_open = whileAlive(this, &DataProvider_WS::onOpen),
                       .on_message = whileAlive(this, &DataProvider_WS::onMessage),
                       .on_error = whileAlive(this, &DataProvider_WS::onError),
                       .on_closed = whileAlive(this, &DataProvider_WS::onClosed)});
    zunMixins::LOG("DataProvider_WS: connecting to " + url);
    websocket_->connect();
}

void DataProvider_WS::reconectWsManually() {
    // With a socket at hand the same object is reopened, so its address keeps the credential that
    // connect gave it.
    if (!websocket_) return connect();
    active_ = false;
    websocket_->close();
    zunFunctor::delayCall(kManualReconnectMs, whileAlive(this, [](DataProvider_WS& self) {
                              // Also ends a pause, during which reconectWs would return without
                              // connecting.
                              self.closecount_ = 0;
                              self.websocket_->connect();
                          }));
}

int DataProvider_WS::makeRequest(std::string_view method, const Value& variables, AnswerHandler onOk,
                                 AnswerHandler onError, const Value& overloads) {
    const Value record = variables.asRecord();
    // Raised before use, so with msgcode_ starting at 1 the first command gets id 2.
    record.set("ci", ++msgcode_);
    record.set("cm", method);
    record.set(kCredentialField, credential_);
    // A copy, or a caller who sends one record twice would give both commands the second id.
    queue2send_.push_back({record.shallowCopy(), msgcode_,
                           handlerOr(std::move(onOk), overloads["onComplete"]),
                           handlerOr(std::move(onError), overloads["onError"])});
    sendMessages();
    return 0;
}

void DataProvider_WS::sendMessages() {
    if (!active_) return zunMixins::LOG("DataProvider_WS: message skipped, ws not active");
    if (queue2send_.empty()) return;
    const Value records = Value::list();
    // Taking the whole queue keeps a later call from posting the same commands again. They enter
    // queue2receive_ before the POST starts, so even an immediate answer finds them.
    for (Command& command : std::exchange(queue2send_, {})) {
        records.push(command.record);
        queue2receive_.push_back(std::move(command));
    }
    const std::string text = toJson(records);
    zunMixins::LOG("DataProvider_WS: sending commands", toJson(withTokenMasked(records)));
    const HttpHandler on_reply = whileAlive(
        this, [](DataProvider_WS& self, const HttpResponse& reply) { self.handleText(reply.body); });
    UrlPoster::postUrl_CB1(exec_url, text,
                           {.onOk = on_reply, .usePost = true, .content_type = "application/json"});
}

void DataProvider_WS::handleText(const std::string& text) {
    // A marker: fromJSON hands this very record back for unreadable text, and strictEquals tells
    // it from an empty record that was really sent.
    const Value unreadable = Value::record();
    const Value message = zunObjectUtil::fromJSON(text, unreadable);
    if (message.isNil() || message.strictEquals(unreadable)) return;
    const Value results = message["results"];
    if (results.isNil()) return handleMessage(message);
    for (const Value& result : results.items()) handleMessage(result);
}

void DataProvider_WS::handleMessage(const Value& message) {
    const auto found =
        std::find_if(queue2receive_.begin(), queue2receive_.end(),
                     [id = message["ci"]](const Command& command) { return id.looseEquals(command.id); });
    if (found == queue2receive_.end()) {
        if (exec_onUnknownMessage_) exec_onUnknownMessage_(message);
        return;
    }
    // Moved out and erased before the handler runs, because a handler that calls makeRequest can
    // make queue2receive_ grow and invalidate the iterator. A second answer with the same id then
    // counts as unknown.
    const Command command = std::move(*found);
    queue2receive_.erase(found);
    // A missing "ce" or a 0 is success; a 7 is a failure.
    const bool failed = !message["ce"].isNil() && !message["ce"].looseEquals(0);
    const AnswerHandler& handler = failed && command.onError ? command.onError : command.onComplete;
    if (handler) handler(message);
}

void DataProvider_WS::onOpen() {
    zunMixins::LOG("DataProvider_WS: connection opened");
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_WS_CONNECTIONOK);
    connection_start_ts_ = zunTimeUtil::getTimestampSec();
    received_messages_ = 0;
    received_characters_ = 0;
    // Must precede sendMessages, which posts nothing while this is false; the call sends what was
    // queued during connecting.
    active_ = true;
    sendMessages();
}

void DataProvider_WS::onMessage(const SocketMessage& message) {
    // Binary messages count too. After onError this revives the channel, and the delayed check
    // there then leaves the socket alone.
    active_ = true;
    if (!message.is_text) return;
    ++received_messages_;
    received_characters_ += length16(message.data);
    handleText(message.data);
}

void DataProvider_WS::onClosed() {
    connection_start_ts_ = 0;
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_WS_CONNECTIONFAIL);
    zunMixins::LOG(fmt::format("DataProvider_WS: connection closed, msg={}, rbytes={}", received_messages_,
                               received_characters_));
    reconectWs();
}

void DataProvider_WS::onError(const SocketError& error) {
    zunMixins::LOG("DataProvider_WS: error " + error.describe());
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_WS_CONNECTIONFAIL,
                                Value::record({{"event", error.describe()}}));
    deactivate();
    zunFunctor::delayCall(kRetryAfterErrorMs, whileAlive(this, [](DataProvider_WS& self) {
                              if (!self.active_) self.reconectWs();
                          }));
}

// msgcode_ is not reset, so a late answer to a forgotten command cannot match a newer one.
void DataProvider_WS::deactivate() {
    connection_start_ts_ = 0;
    active_ = false;
    queue2send_.clear();
    queue2receive_.clear();
}

void DataProvider_WS::reconectWs() {
    zunMixins::LOG("DataProvider_WS: reconnecting");
    deactivate();
    // resumeAfterPause is already scheduled and will connect if needed.
    if (closecount_ == kPaused) return;
    const bool opens_window = zunTimeUtil::spanCheckElapsedSec("ws_recon", kReconnectWindowSec);
    // The close that opens a window sets 0 and connects. Five more within it give 1 to 5 and
    // connect too; the next gives 6 and starts the five-minute pause.
    closecount_ = opens_window ? 0 : closecount_ + 1;
    if (closecount_ <= kMaxClosesPerWindow) return connect();

    closecount_ = kPaused;
    zunFunctor::delayCall(kPauseMs, whileAlive(this, &DataProvider_WS::resumeAfterPause));
}

void DataProvider_WS::resumeAfterPause() {
    // Reset even if the channel is active again, since a count left at kPaused would stop
    // reconectWs from connecting after the next close.
    closecount_ = 0;
    if (!active_) connect();
}

void DataProvider_WS::fatalError(const Value& message) {
    zunMixins::LOG("DataProvider_WS: _fatalError", message);
    // Without an integer in "ce" the unknown-error code stands in, so the message, the statistics
    // page and the fatal report carry the same number.
    const int code = message["ce"].intOr(IConstants::ERRC_SYSTEM_UNKNOWN);
    message.set("error_code", code);
    zunMixins::STAT_HIT(
        {.manual = true, .page = fmt::format("{}server-error/code{}", zunConfigs::GA_PATHS.WARN, code)});
    zunMixins::FATAL("", {.error_code = code, .error_message = message["error_message"].textOr()});
}

void DataProvider_WS::ignoreResultLogged(const Value& message, const Value& second) {
    zunMixins::LOG("DataProvider_WS: _ignoreResult", withTokenMasked(Value::list({message, second})));
}

}  // namespace apsis
