// One request of `CurlHttp` on the wire: how it is set up, what it hears back, and the answer it makes of
// that, through the cache where there is one.
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <optional>

#include "platform/desktop/http_cache.h"
#include "platform/http.h"

namespace apsis {

class CurlTransfer {
public:
    // Joins `multi`, which then moves it along. `stale` is a cached answer that the server may confirm.
    CurlTransfer(CURLM* multi, HttpRequest request, HttpCache* cache, std::optional<CachedAnswer> stale);
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;
    ~CurlTransfer();

    CURL* handle() const { return easy_; }

    // Each gives the progress when it has changed since the last call.
    std::optional<HttpProgress> takeDownload();
    std::optional<HttpProgress> takeUpload();

    bool hasIdledOut() const;

    // The answer, once the multi handle reports the transfer done with `result`.
    HttpResponse conclude(CURLcode result);

private:
    using RealClock = std::chrono::steady_clock;

    void configure();
    void addHeader(const std::string& name, const std::string& value);
    std::optional<HttpProgress> takeProgress(CURLINFO done_info, CURLINFO total_info, curl_off_t& known);

    static std::size_t onBody(char* data, std::size_t, std::size_t size, void* context);
    static std::size_t onHeader(char* data, std::size_t, std::size_t size, void* context);

    CURLM* multi_;
    CURL* easy_ = curl_easy_init();
    curl_slist* request_headers_ = nullptr;
    HttpRequest request_;
    HttpCache* cache_;
    std::optional<CachedAnswer> stale_;

    HttpHeaders headers_;
    std::string body_;
    curl_off_t downloaded_ = 0;
    curl_off_t uploaded_ = 0;
    RealClock::time_point last_activity_ = RealClock::now();
};

}  // namespace apsis
