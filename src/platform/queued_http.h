// The half of an HTTP client that every backend shares: listeners, cancelling, "file://" addresses
// and delivery between frames.
#pragma once

#include <map>

#include "platform/delivery_queue.h"
#include "platform/http.h"

namespace apsis {

class QueuedHttp : public Http {
public:
    RequestId send(HttpRequest request, HttpListener listener) final;
    void cancel(RequestId id) final;

    // Requests whose listener has not yet heard the end.
    std::size_t pendingCount() const { return listeners_.size(); }

protected:
    explicit QueuedHttp(DeliveryQueue& queue) : queue_(queue) {}

    // Begins a request to a well-formed web address; it must lead to `finish`.
    virtual void start(RequestId id, HttpRequest request) = 0;
    virtual void abort(RequestId id) = 0;

    // These three are harmless for a request that has ended.
    void finish(RequestId id, HttpResponse response);
    void reportDownload(RequestId id, HttpProgress progress);
    void reportUpload(RequestId id, HttpProgress progress);

    DeliveryQueue& queue() { return queue_; }

private:
    using ProgressSlot = std::function<void(HttpProgress)> HttpListener::*;

    void report(RequestId id, ProgressSlot slot, HttpProgress progress);

    DeliveryQueue& queue_;
    std::map<RequestId, HttpListener> listeners_;
    RequestId last_id_ = 0;
};

}  // namespace apsis
