/*
 * Gives each request an id and files its listener under it, then either answers at once (an
 * unsendable request or a "file" address) or hands the request to the backend's `start`. Progress
 * and results go through the delivery queue, so a listener is not called from inside `send`. The
 * listener map alone decides who still hears anything: once an id has left it, later deliveries
 * for that id do nothing.
 */
#include "platform/queued_http.h"

#include "platform/files.h"
#include "platform/url.h"

// The queue and its services belong to one platform and end together, so `this` outlives every delivery.

namespace apsis {
namespace {

HttpResponse readFileUrl(std::string_view url) {
    auto content = readWholeFile(pathOfFileUrl(url), Http::kMaxBodyBytes);
    if (!content) return HttpResponse::failure(HttpError::kIo, content.error());
    return {.body = std::move(*content)};
}

}  // namespace

Http::RequestId QueuedHttp::send(HttpRequest request, HttpListener listener) {
    const RequestId id = ++last_id_;
    listeners_.emplace(id, std::move(listener));
    if (const auto sendable = checkSendable(request); !sendable) {
        finish(id, HttpResponse::failure(HttpError::kIo, sendable.error()));
    } else if (urlScheme(request.url) == "file") {
        finish(id, readFileUrl(request.url));
    } else {
        start(id, std::move(request));
    }
    return id;
}

void QueuedHttp::cancel(RequestId id) {
    // `extract` gives an empty node for an unknown or finished id, so `abort` runs only for a
    // listener that was still waiting. It can still get an id that `start` never saw, when a
    // refused or file request is cancelled before its delivery.
    if (listeners_.extract(id)) abort(id);
}

void QueuedHttp::finish(RequestId id, HttpResponse response) {
    // A body of 500 bytes reports 500 of 500 ahead of the result. This must precede the next
    // statement, which moves the response away.
    if (response.ok()) reportDownload(id, {response.body.size(), response.body.size()});
    queue_.post([this, id, response = std::move(response)]() mutable {
        // The entry leaves the map before the call, so the listener may cancel or send again from
        // `on_done`, and a second `finish` finds nobody.
        const auto entry = listeners_.extract(id);
        if (entry && entry.mapped().on_done) entry.mapped().on_done(std::move(response));
    });
}

void QueuedHttp::reportDownload(RequestId id, HttpProgress progress) {
    report(id, &HttpListener::on_download, progress);
}

void QueuedHttp::reportUpload(RequestId id, HttpProgress progress) {
    report(id, &HttpListener::on_upload, progress);
}

void QueuedHttp::report(RequestId id, ProgressSlot slot, HttpProgress progress) {
    queue_.post([this, id, slot, progress] {
        const auto entry = listeners_.find(id);
        if (entry == listeners_.end()) return;
        // A copy, because the listener may cancel its own request.
        if (const auto on_progress = entry->second.*slot) on_progress(progress);
    });
}

}  // namespace apsis
