/*
 * Plays the network from a table of waiting exchanges. `start` only records a request with its
 * time; `pump` later hands it to a route, to the real client or to a refusal, and `conclude`
 * removes the exchange and reports the result. Being in the table is what marks an exchange as
 * unanswered, so an aborted or timed-out one takes no further answer.
 */
#include "platform/headless/headless_http.h"

#include "base/clock.h"
#include "platform/desktop/curl_http.h"

namespace apsis {

HeadlessHttp::HeadlessHttp(DeliveryQueue& queue) : QueuedHttp(queue) {}

HeadlessHttp::~HeadlessHttp() = default;

void HeadlessHttp::route(std::string prefix, Handler handler) {
    routeDeferred(std::move(prefix),
                  [handler = std::move(handler)](const HttpRequest& request, const Reply& reply) {
                      reply(handler(request));
                  });
}

void HeadlessHttp::routeDeferred(std::string prefix, DeferredHandler handler) {
    routes_.set(std::move(prefix), std::move(handler));
}

void HeadlessHttp::useRealNetwork(const std::filesystem::path& cache_folder) {
    real_ = std::make_unique<CurlHttp>(queue(), cache_folder);
}

void HeadlessHttp::start(RequestId id, HttpRequest request) {
    sent.emit(request);
    exchanges_[id] = {.request = std::move(request), .sent_ms = currentClock().tickMs()};
}

void HeadlessHttp::abort(RequestId id) {
    const auto exchange = exchanges_.extract(id);
    if (exchange && real_) real_->cancel(exchange.mapped().real_id);
}

void HeadlessHttp::pump() {
    // A handler may answer any exchange, so each step looks the next one up afresh.
    for (auto next = exchanges_.begin(); next != exchanges_.end();) {
        const RequestId id = next->first;
        Exchange& exchange = next->second;
        const std::int64_t age_ms = currentClock().tickMs() - exchange.sent_ms;
        // An exchange that is with the real client is not timed out here. Age counts from `start`,
        // so with a latency of 50 and a time-out of 30, a pump at age 31 ends the request before a
        // handler has seen it.
        const int timeout_ms = exchange.real_id ? 0 : exchange.request.idle_timeout_ms;
        if (!exchange.handled && (latency_ms == 0 || age_ms >= latency_ms)) {
            exchange.handled = true;
            handle(id, exchange.request);
        } else if (timeout_ms > 0 && age_ms > timeout_ms) {
            conclude(id, HttpResponse::failure(HttpError::kIo, "timed out"));
        }
        // `exchange` may have been erased by now, so the search goes by the copied id.
        next = exchanges_.upper_bound(id);
    }
    if (real_) real_->pump();
}

// The request is taken by value because a handler that replies at once erases the exchange that
// held it.
void HeadlessHttp::handle(RequestId id, HttpRequest request) {
    const Reply reply = [this, id](HttpResponse response) { conclude(id, std::move(response)); };
    if (const auto handler = routes_.find(request.url)) {
        if (!request.body.empty()) reportUpload(id, {request.body.size(), request.body.size()});
        handler(request, reply);
    } else if (real_) {
        exchanges_[id].real_id = real_->send(
            std::move(request), {.on_done = reply,
                                 .on_download = [this, id](HttpProgress done) { reportDownload(id, done); },
                                 .on_upload = [this, id](HttpProgress done) { reportUpload(id, done); }});
    } else {
        reply(HttpResponse::failure(HttpError::kIo, "connection refused"));
    }
}

void HeadlessHttp::conclude(RequestId id, HttpResponse response) {
    // The first answer wins: a second reply, or one after an abort, finds nothing to erase and is
    // dropped.
    if (exchanges_.erase(id) == 0) return;
    finish(id, response.ok() ? HttpResponse::answer(response.status, std::move(response.body))
                             : std::move(response));
}

}  // namespace apsis
