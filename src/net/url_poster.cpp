/*
 * Turns a URL, fields and options into one HttpLoaderX request and picks the function that gets
 * its outcome. The JSON variant wraps its two handlers into options and goes through postUrl_CB1,
 * so both share the same start and failure path.
 */
#include "net/url_poster.h"

#include "base/json.h"
#include "core/mixins.h"
#include "platform/url.h"

namespace apsis {
namespace {

// Moves the chosen functions out of the options, so the caller must not use them afterwards. onOk
// wins over onServerAnswer, and with neither the answer is logged.
HttpHandler successHandler(PostOptions& options) {
    if (options.onOk) return std::move(options.onOk);
    if (!options.onServerAnswer) return UrlPoster::dontCare;
    return [deliver = std::move(options.onServerAnswer), convert = std::move(options.onServerData)](
               const HttpResponse& response) { deliver(convert ? convert(response.body) : response.body); };
}

void routeJson(const std::string& text, const AnswerHandler& onOk, const AnswerHandler& onErr) {
    Value answer;
    // Only the parsing is guarded, so an exception thrown by a handler is not reported as
    // unreadable JSON.
    try {
        answer = parseJson(text);
    } catch (const JsonError& error) {
        if (onErr) onErr(error.what());
        return;
    }
    // Without onErr, an answer with a true "error" still goes to onOk.
    if (onErr && answer["error"].truthy()) {
        onErr(answer["error"]);
    } else if (onOk) {
        onOk(answer);
    }
}

}  // namespace

bool UrlPoster::statUrl(const Stage* stage, const std::string& url, const std::optional<std::string>& query) {
    // True means only that a stage was given; whether the request could start is not reported.
    if (!stage) return false;
    (void)HttpLoaderX().load(makeHostRequest(query ? withQuery(url, *query) : url));
    return true;
}

void UrlPoster::postUrl_CB1(const std::string& url, const Value& fields) {
    postUrl_CB1(url, fields, {.usePost = true});
}

void UrlPoster::postUrl_CB1(const std::string& url, const Value& fields, PostOptions options) {
    HttpRequest request = makeHostRequest(url, options.usePost ? HttpMethod::kPost : HttpMethod::kGet);
    if (fields.isText()) {
        request.body = fields.text();
        request.content_type =
            options.content_type.empty() ? "text/plain; charset=utf-8" : options.content_type;
    } else {
        request.attachForm(toForm(fields));
    }

    HttpLoaderX loader;
    loader.callOnSuccess(successHandler(options));
    loader.callOnError(options.onError ? options.onError : dontCare);
    // load calls no handler when the request cannot start, so the failure is logged and passed on
    // here, before this method returns.
    if (const auto started = loader.load(std::move(request)); !started) {
        const auto failure = HttpResponse::failure(HttpError::kIo, "LOADER FAILED:" + started.error());
        dontCare(failure);
        if (options.onError) options.onError(failure);
    }
}

void UrlPoster::postUrl_getJSON_CB1(const std::string& url, const Value& fields, AnswerHandler onOk,
                                    AnswerHandler onErr, bool usePost) {
    PostOptions options{.usePost = usePost};
    // Left empty without onErr, so that postUrl_CB1 falls back to logging the failure.
    if (onErr) options.onError = [onErr](const HttpResponse& failure) { onErr(failure.describe()); };
    options.onOk = [onOk, onErr](const HttpResponse& response) { routeJson(response.body, onOk, onErr); };
    postUrl_CB1(url, fields, std::move(options));
}

void UrlPoster::dontCare(const HttpResponse& event) {
    zunMixins::LOG("UrlPoster: response received, e=" + event.describe());
}

}  // namespace apsis
