// Starts single requests and routes their answers. Nothing is retried.
//
//     UrlPoster::postUrl_CB1(url, {}, {.onError = showFailure, .onOk = showPage});  // a GET
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/value.h"
#include "core/interfaces.h"
#include "net/http_loader.h"

namespace apsis {

class Stage;

// Text and raw answers are the same here: the bytes of the body.
struct PostOptions {
    // Also called, from inside `postUrl_CB1`, for a request that cannot start.
    HttpHandler onError = {};
    HttpHandler onOk = {};
    // Used when there is no `onOk`. Gets the body as a text, or what `onServerData` has made of it.
    AnswerHandler onServerAnswer = {};
    std::function<Value(const std::string& body)> onServerData = {};
    bool usePost = false;
    // Of a raw body; plain text when empty.
    std::string content_type = {};
};

class UrlPoster {
public:
    // Requests the address for the sake of the hit alone. False, and no hit, without a stage.
    static bool statUrl(const Stage* stage, const std::string& url,
                        const std::optional<std::string>& query = {});

    // `fields` is a record of form fields, or a text to send as the raw body. An outcome without a
    // function of its own is logged.
    static void postUrl_CB1(const std::string& url, const Value& fields, PostOptions options);
    // Without options it is a POST.
    static void postUrl_CB1(const std::string& url, const Value& fields = {});
    static void postUrl(const std::string& url, const Value& fields = {}) { postUrl_CB1(url, fields); }

    // `onErr` gets a text for a failed request or an unreadable answer, or the answer's true "error" value.
    static void postUrl_getJSON_CB1(const std::string& url, const Value& fields, AnswerHandler onOk,
                                    AnswerHandler onErr = {}, bool usePost = true);

    static void dontCare(const HttpResponse& event);
};

}  // namespace apsis
