/*
 * Sends each call as one form request and sorts what comes back into success, error answer or
 * failure. A request first passes the spacing check in `request`, then `send` numbers, signs and
 * starts it. From there a Call, copied into the loader's callbacks, carries the handlers; it holds
 * no reference to the provider, so an answer can be handled without it.
 */
#include "net/data_provider_json.h"

#include <fmt/format.h>

#include "base/json.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "core/time_util.h"
#include "net/http_loader.h"

namespace apsis {
namespace {

// A fatal error over the answer to this would file another report, and so on without end.
constexpr std::string_view kReportMethod = "admin_warn";
constexpr int kStatusNoContent = 204;

// One request that has left, and the ways in which it can end.
struct Call {
    int number;
    bool is_report;
    AnswerHandler on_complete;
    AnswerHandler on_error;

    void log(std::string_view text, const Value& detail = {}) const {
        zunMixins::LOG(fmt::format("DataProvider_JSON: request #{}: {}", number, text), detail);
    }

    // Without an `on_error` the failure is only logged; `on_complete` does not get it, unlike an
    // answer that names an error.
    void fail(std::string_view error, const std::string& text) const {
        if (on_error) on_error(Value::record({{"error", error}, {"text", text}}));
    }

    void raiseBadJson(std::string message, std::string exception = {}) const {
        if (is_report) return;
        zunMixins::FATAL("", {.error_code = IConstants::ERRC_SYSTEM_BADJSON,
                              .error_message = std::move(message),
                              .exception = std::move(exception)});
    }

    void failToStart(const std::string& reason) const {
        log("cant load, " + reason);
        fail("ioError", fmt::format("Failed to start request #{}:{}", number, reason));
    }

    void failToConnect(const HttpResponse& event) const {
        log(fmt::format("ERROR, {}", event.eventType()), event.describe());
        fail(event.eventType(), "Connection error occured " + event.describe());
    }

    void failToParse(const std::string& text, const JsonError& error) const {
        log(fmt::format("Error parsing JSON:\n{}{}", error.what(), describeRawData(text)));
        // The caller is told before the fatal error is raised, and is told even for a report,
        // where raiseBadJson does nothing.
        fail("ioError", "Error parsing JSON");
        raiseBadJson(fmt::format("Error parsing JSON\n\nRaw data: [{}]", text), error.what());
    }

    void receive(const HttpResponse& response) const {
        // Ends the call without running either handler. An empty body under another status is
        // different: it reads as an empty record and counts as success.
        if (response.status == kStatusNoContent) {
            log("no answer");
            return raiseBadJson("Error parsing JSON: result is empty");
        }
        Value answer;
        try {
            answer = response.body.empty() ? Value::record() : parseJson(response.body);
        } catch (const JsonError& error) {
            return failToParse(response.body, error);
        }
        log("answer: ", toJson(answer));
        // Presence decides, not the value: {"error_code": 0} is an error answer too, while a null
        // "error" is not.
        const bool is_error = !answer["error"].isNil() || !answer["error_code"].isNil();
        const AnswerHandler& handler = is_error && on_error ? on_error : on_complete;
        if (handler) handler(answer);
    }
};

}  // namespace

void DataProvider_JSON::request(std::string_view method, JsonRequestOptions options) {
    const std::int64_t now = zunTimeUtil::getTimestampMs();
    // The wait is the full 500 ms, not the rest of it, and the check is then made again. After a
    // start at 10000, a call at 10200 returns at 10700, and waits once more if another request
    // left at 10600. A call made at 10500 goes ahead of it, so order is not kept.
    if (!options.request_now && now - last_api_usage_stamp_ < MIN_CONCURRENT_REQUEST) {
        // The Ref keeps the provider alive until the delay ends, and the name is copied because
        // the view may not last that long.
        zunFunctor::delayCall(MIN_CONCURRENT_REQUEST,
                              [self = Ref<DataProvider_JSON>(this), name = std::string(method),
                               options = std::move(options)] { self->request(name, options); });
        return;
    }
    // Urgent requests set the stamp too, so the next ordinary one keeps its distance from them.
    last_api_usage_stamp_ = now;
    send(method, options);
}

int DataProvider_JSON::makeRequest(std::string_view method, const Value& variables, AnswerHandler onOk,
                                   AnswerHandler onError, const Value& overloads) {
    // Only the exact text "GET" selects GET. "request_now" counts by being there, so even false
    // skips the spacing.
    request(method,
            {.api_url = overloads["api_url"].text(),
             .method_type = overloads["method_type"].text() == "GET" ? HttpMethod::kGet : HttpMethod::kPost,
             .onComplete = std::move(onOk),
             .onError = std::move(onError),
             .params = variables,
             .request_now = !overloads["request_now"].isNil()});
    return 0;
}

void DataProvider_JSON::send(std::string_view method, const JsonRequestOptions& options) {
    const Call call{++cmd_count_, method == kReportMethod, options.onComplete, options.onError};
    Form fields = toForm(options.params, {{"method", std::string(method)}});

    HttpRequest request =
        makeHostRequest(options.api_url.empty() ? setup_.api_url : options.api_url, options.method_type);
    if (!method.empty()) appendMethod(request.url, method);
    // Signing must come before attachForm, which puts the fields into the request. If the signer
    // refuses, nothing is sent and neither handler runs, though the number is used up.
    if (setup_.signRequest && !setup_.signRequest(request, fields)) return;
    // Before the fields are attached: a GET carries the session in its address.
    call.log(request.url);
    request.attachForm(fields);

    HttpLoaderX loader;
    loader.callOnSuccess([call](const HttpResponse& response) { call.receive(response); });
    loader.callOnError([call](const HttpResponse& event) { call.failToConnect(event); });
    // A request that cannot start is reported here, before `send` returns, so `onError` may run
    // inside the caller's own call.
    if (const auto started = loader.load(std::move(request)); !started) call.failToStart(started.error());
}

}  // namespace apsis
