// The client of the small JSON services (host API, billing API): one request and one answer a call.
#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "core/interfaces.h"
#include "net/server_request.h"

namespace apsis {

struct JsonApiSetup {
    std::string api_url;
    RequestSigner signRequest = {};
};

struct JsonRequestOptions {
    std::string api_url = {};  // In place of the client's own, unless empty.
    HttpMethod method_type = HttpMethod::kPost;
    // Without an `onError` it gets the error answers too.
    AnswerHandler onComplete = {};
    // Gets an answer that has "error" or "error_code", or the record {error, text} of a failure.
    AnswerHandler onError = {};
    Value params = {};         // A record of form fields.
    bool request_now = false;  // Skips the spacing.
};

// Create it with `make`.
class DataProvider_JSON : public RefCounted, public IServerDataProvider {
public:
    // The least time between the starts of two requests, in milliseconds.
    static constexpr int MIN_CONCURRENT_REQUEST = 500;

    void setup(JsonApiSetup options) { setup_ = std::move(options); }

    // An empty `method` goes to the base address itself. An answer that is not JSON is a fatal error,
    // except for "admin_warn", the report of one.
    void request(std::string_view method, JsonRequestOptions options);

    // `overloads` may hold "api_url", "request_now" and "method_type" ("GET").
    int makeRequest(std::string_view method, const Value& variables, AnswerHandler onOk = {},
                    AnswerHandler onError = {}, const Value& overloads = {}) override;
    int statRequests(const Value& = {}) override { return 0; }

private:
    void send(std::string_view method, const JsonRequestOptions& options);

    JsonApiSetup setup_;
    std::int64_t last_api_usage_stamp_ = 0;
    int cmd_count_ = 0;
};

}  // namespace apsis
