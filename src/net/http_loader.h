// One HTTP request that reports one outcome, and the step that every request of the game goes through.
#pragma once

#include <functional>
#include <memory>

#include "base/value.h"
#include "platform/http.h"

namespace apsis {

using HttpHandler = std::function<void(const HttpResponse& response)>;

// A request to that address with the host's settings (time-out, cache) applied, where it has any.
HttpRequest makeHostRequest(std::string url, HttpMethod method = HttpMethod::kGet);

// `form` with a field set for each key of a record, in text form.
Form toForm(const Value& record, Form form = {});

// The request goes on, and reports, when the loader itself has gone.
class HttpLoaderX {
public:
    void callOnSuccess(HttpHandler handler) { handlers_->on_success = std::move(handler); }
    // Without one, errors are dropped.
    void callOnError(HttpHandler handler) { handlers_->on_error = std::move(handler); }
    // Forgets both functions. The loader does so itself before it reports.
    void cleanup() { *handlers_ = {}; }

    // When the request cannot even start, that is the result and neither function is called.
    Expected<void> load(HttpRequest request);

private:
    struct Handlers {
        HttpHandler on_success;
        HttpHandler on_error;
    };

    std::shared_ptr<Handlers> handlers_ = std::make_shared<Handlers>();
};

}  // namespace apsis
