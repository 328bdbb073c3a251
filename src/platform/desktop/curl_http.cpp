/*
 * Answers requests from the cache or through libcurl's multi interface. `start` finishes a fresh
 * cached answer at once and otherwise makes a CurlTransfer, which stays in `transfers_` until it
 * completes, idles out or is aborted. `pump` moves all transfers along, then reports progress,
 * then hands over the finished answers.
 */
#include "platform/desktop/curl_http.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/desktop/curl_transfer.h"

namespace apsis {
namespace {

using RealClock = std::chrono::steady_clock;

}  // namespace

CurlHttp::CurlHttp(DeliveryQueue& queue, const std::filesystem::path& cache_folder) : QueuedHttp(queue) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!cache_folder.empty()) cache_.emplace(cache_folder);
}

CurlHttp::~CurlHttp() {
    // Each transfer takes its handle out of `multi_` as it ends, so all of them must go before the
    // multi handle does.
    transfers_.clear();
    curl_multi_cleanup(multi_);
    curl_global_cleanup();
}

void CurlHttp::start(RequestId id, HttpRequest request) {
    HttpCache* cache = cache_ && request.use_cache && request.method == HttpMethod::kGet ? &*cache_ : nullptr;
    auto cached = cache ? cache->find(request.url) : std::nullopt;
    if (cached && cached->isFresh()) {
        finish(id, {.body = std::move(cached->body)});
    } else {
        // A stale answer goes along, so that the server may confirm it instead of sending the body
        // again.
        transfers_[id] = std::make_unique<CurlTransfer>(multi_, std::move(request), cache, std::move(cached));
    }
}

void CurlHttp::abort(RequestId id) {
    transfers_.erase(id);
}

void CurlHttp::pump() {
    // One step reads only so much, so a large download would crawl at one step a frame.
    constexpr auto kBudget = std::chrono::milliseconds(2);
    if (transfers_.empty()) return;
    const auto deadline = RealClock::now() + kBudget;
    int running = 0;
    int ready_sockets = 0;
    do {
        curl_multi_perform(multi_, &running);
        // With a timeout of 0 this only asks whether a socket has more to give, and the loop ends
        // as soon as none has.
        curl_multi_wait(multi_, nullptr, 0, 0, &ready_sockets);
    } while (running > 0 && ready_sockets > 0 && RealClock::now() < deadline);
    watchProgress();
    finishCompleted();
}

void CurlHttp::watchProgress() {
    std::erase_if(transfers_, [this](const auto& entry) {
        const auto& [id, transfer] = entry;
        // Both progress calls also renew the time of last activity, so they must come before
        // `hasIdledOut`.
        if (const auto progress = transfer->takeUpload()) reportUpload(id, *progress);
        if (const auto progress = transfer->takeDownload()) reportDownload(id, *progress);
        if (!transfer->hasIdledOut()) return false;
        finish(id, HttpResponse::failure(HttpError::kIo, "timed out"));
        return true;
    });
}

void CurlHttp::finishCompleted() {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_, &remaining)) {
        const auto entry = std::find_if(
            transfers_.begin(), transfers_.end(),
            [message](const auto& candidate) { return candidate.second->handle() == message->easy_handle; });
        // The message does not outlive its handle, so its result is used before the transfer is
        // erased.
        finish(entry->first, entry->second->conclude(message->data.result));
        transfers_.erase(entry);
    }
}

}  // namespace apsis
