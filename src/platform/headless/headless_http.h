// HTTP answered by handlers inside the process, on the game's clock.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "base/signal.h"
#include "platform/headless/route_table.h"
#include "platform/queued_http.h"

namespace apsis {

class CurlHttp;

// The route with the longest matching prefix takes a request, at the first poll after `latency_ms`.
// Without a route the connection is refused, or made for real after `useRealNetwork`.
class HeadlessHttp : public QueuedHttp {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    using Reply = std::function<void(HttpResponse)>;
    using DeferredHandler = std::function<void(const HttpRequest&, Reply)>;

    explicit HeadlessHttp(DeliveryQueue& queue);
    ~HeadlessHttp() override;

    void route(std::string prefix, Handler handler);
    // For a server that answers later, or never: then the request's idle time-out ends it.
    void routeDeferred(std::string prefix, DeferredHandler handler);
    void unroute(const std::string& prefix) { routes_.erase(prefix); }
    void useRealNetwork(const std::filesystem::path& cache_folder);

    void pump();

    // Every request to a web address, as it is sent.
    Signal<const HttpRequest&> sent;
    int latency_ms = 0;

private:
    struct Exchange {
        HttpRequest request;
        std::int64_t sent_ms = 0;
        bool handled = false;
        RequestId real_id = 0;
    };

    void start(RequestId id, HttpRequest request) override;
    void abort(RequestId id) override;
    void handle(RequestId id, HttpRequest request);
    void conclude(RequestId id, HttpResponse response);

    RouteTable<DeferredHandler> routes_;
    std::map<RequestId, Exchange> exchanges_;
    std::unique_ptr<CurlHttp> real_;
};

}  // namespace apsis
