/*
 * Prepares requests and sends them so that the outcome reaches at most one of two handlers, which
 * live in a shared block that outlasts the loader.
 */
#include "net/http_loader.h"

#include <utility>

#include "core/mixins.h"
#include "platform/platform.h"

namespace apsis {

HttpRequest makeHostRequest(std::string url, HttpMethod method) {
    HttpRequest request{.url = std::move(url), .method = method};
    if (const auto& setup = zunMixins::HOST_SETUPS.setupUrlRequest) setup(request);
    return request;
}

// A record key that the form already holds replaces that field's value.
Form toForm(const Value& record, Form form) {
    for (const auto& [name, value] : record.entries()) form.set(name, value.toText());
    return form;
}

Expected<void> HttpLoaderX::load(HttpRequest request) {
    if (auto sendable = checkSendable(request); !sendable) return sendable;
    const auto report = [shared = handlers_](const HttpResponse& response) {
        // Emptied before the call, so handlers that the called function sets on the loader are not
        // wiped afterwards.
        const Handlers handlers = std::exchange(*shared, {});
        const HttpHandler& handler = response.ok() ? handlers.on_success : handlers.on_error;
        if (handler) handler(response);
    };
    platform().http().send(std::move(request), {.on_done = report});
    return {};
}

}  // namespace apsis
