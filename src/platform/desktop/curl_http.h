// HTTP and HTTPS over libcurl, moved along by `pump` without ever waiting.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "platform/desktop/http_cache.h"
#include "platform/queued_http.h"

namespace apsis {

class CurlTransfer;

class CurlHttp : public QueuedHttp {
public:
    // Without a `cache_folder` nothing is cached.
    CurlHttp(DeliveryQueue& queue, const std::filesystem::path& cache_folder);
    ~CurlHttp() override;

    void pump();

private:
    void start(RequestId id, HttpRequest request) override;
    void abort(RequestId id) override;
    void finishCompleted();
    void watchProgress();

    void* multi_;
    std::optional<HttpCache> cache_;
    std::map<RequestId, std::unique_ptr<CurlTransfer>> transfers_;
};

}  // namespace apsis
