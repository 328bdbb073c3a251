// Asynchronous requests to "http://", "https://" and "file://" addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/expected.h"
#include "platform/form.h"

namespace apsis {

enum class HttpMethod { kGet, kPost };

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::kGet;
    std::string body = {};
    std::string content_type = {};
    // The request fails when no byte has moved for this long; 0 waits for good.
    int idle_timeout_ms = 0;
    // Whether the cache may answer, and keep the answer, as far as the headers allow. A POST never
    // touches it.
    bool use_cache = true;

    // Attaches the fields as the method wants them: in the query of a GET, as the body of a POST.
    void attachForm(const Form& form);
    // Makes this a multipart POST of one file, after the text fields.
    void attachFile(std::string_view field, std::string_view file_name, std::string_view content,
                    const Form& fields = {});
};

// An answer with a status outside 200 to 299 counts as an input/output error.
enum class HttpError { kNone, kIo, kSecurity };

struct HttpResponse {
    int status = 200;  // 0 when no server has answered.
    std::string body = {};
    HttpError error = HttpError::kNone;
    std::string error_text = {};

    static HttpResponse failure(HttpError error, std::string text);
    // A server's answer, marked as an error when its status is one.
    static HttpResponse answer(int status, std::string body);

    bool ok() const { return error == HttpError::kNone; }
    // "complete", "ioError" or "securityError".
    std::string_view eventType() const;
    // The event type with the status or the reason, for logs.
    std::string describe() const;
};

struct HttpProgress {
    std::size_t done = 0;
    std::size_t total = 0;  // 0 while unknown.
};

struct HttpListener {
    std::function<void(HttpResponse)> on_done = {};  // Exactly once, unless cancelled.
    std::function<void(HttpProgress)> on_download = {};
    std::function<void(HttpProgress)> on_upload = {};
};

class Http {
public:
    using RequestId = std::uint64_t;

    // A longer answer is an input/output error.
    static constexpr std::size_t kMaxBodyBytes = std::size_t{64} << 20;

    virtual ~Http() = default;

    // Every failure, a malformed address included, arrives through `on_done`.
    virtual RequestId send(HttpRequest request, HttpListener listener) = 0;
    // The listener hears nothing more. Harmless for a request that has ended.
    virtual void cancel(RequestId id) = 0;
};

// Tells at once whether a request could start, for callers that treat that failure apart.
Expected<void> checkSendable(const HttpRequest& request);

}  // namespace apsis
