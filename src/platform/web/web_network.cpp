/*
 * Carries HTTP requests and sockets to the page through named browser calls, and turns the page's
 * events back into answers for the game. Each request or socket travels under a numeric id, and
 * the event handlers use the id that comes back to find whom it concerns. A start that the browser
 * refuses at once is reported like a later failure, so callers need only one error path.
 */
#include "platform/web/web_network.h"

#include "platform/web/browser.h"

namespace apsis {
namespace {

class Link final : public SocketLink {
public:
    // The listener moves into shared ownership because `open` gives the same object to the
    // `SocketEvents` that reports to it.
    Link(int id, SocketListener initial)
        : listener(std::make_shared<SocketListener>(std::move(initial))), id_(id) {}
    // Only the page is told here. The entry in `connections_` stays until the page's last event
    // for this id arrives. This also runs for a link whose opening was refused.
    ~Link() override { browser::call("sockets.close", {id_}); }
    void sendText(std::string text) override { browser::call("sockets.send", {id_, text}); }

    const std::shared_ptr<SocketListener> listener;

private:
    int id_;
};

}  // namespace

void WebHttp::start(RequestId id, HttpRequest request) {
    const Value options = Value::record({{"url", request.url},
                                         {"method", request.method == HttpMethod::kPost ? "POST" : "GET"},
                                         {"type", request.content_type},
                                         {"idleMs", request.idle_timeout_ms},
                                         {"cache", request.use_cache}});
    // A refusal here ends the request through `finish`, just as a "failed" event would, but as a
    // security error.
    if (const auto started = browser::tryCall("http.start", {id, options}, request.body); !started) {
        finish(id, HttpResponse::failure(HttpError::kSecurity, started.error()));
    }
}

void WebHttp::abort(RequestId id) {
    browser::call("http.abort", {id});
}

// Progress events leave the request running; the other kinds finish it. A kind that is not tested
// for counts as the complete answer, so a new kind of event needs its own line before the last
// one.
void WebHttp::handle(const Value& event) {
    const auto id = static_cast<RequestId>(event["id"].toInt());
    const std::string kind = event["kind"].toText();
    const HttpProgress progress{static_cast<std::size_t>(event["done"].toInt()),
                                static_cast<std::size_t>(event["total"].toInt())};
    if (kind == "download") return reportDownload(id, progress);
    if (kind == "upload") return reportUpload(id, progress);
    if (kind == "failed") return finish(id, HttpResponse::failure(HttpError::kIo, event["reason"].toText()));
    finish(id, HttpResponse::answer(event["status"].toInt(), browser::takeBytes(event["body"])));
}

std::unique_ptr<SocketLink> WebSockets::open(const SocketAddress& address, SocketListener listener) {
    // Counts up before use, so the first socket gets id 1 and a later one does not take over the
    // events of an earlier one.
    const int id = ++last_id_;
    auto link = std::make_unique<Link>(id, std::move(listener));
    SocketEvents events(queue_, link->listener);
    // Only an accepted connection is remembered. A refused one still returns a link, and its
    // listener hears of the refusal through `events`.
    if (const auto opened = browser::tryCall("sockets.open", {id, address.url, address.protocol})) {
        connections_.emplace(id, events);
    } else {
        events.failed({SocketError::Kind::kSecurity, opened.error()});
    }
    return link;
}

void WebSockets::handle(const Value& event) {
    const auto connection = connections_.find(event["id"].toInt());
    // An id that was refused or has already ended has no entry, and its events are dropped.
    if (connection == connections_.end()) return;
    SocketEvents& events = connection->second;
    const std::string kind = event["kind"].toText();
    if (kind == "open") return events.opened();
    if (kind == "message")
        return events.received({browser::takeBytes(event["data"]), event["isText"].truthy()});

    // What is neither "open" nor "message" ends the connection. An unclean end is `kIo` if the
    // socket had been open and `kConnectionFail` if it never was.
    if (event["clean"].truthy()) {
        events.closed();
    } else {
        using Kind = SocketError::Kind;
        events.failed(
            {event["wasOpen"].truthy() ? Kind::kIo : Kind::kConnectionFail, event["reason"].toText()});
    }
    // Must come last, since `events` refers into this entry.
    connections_.erase(connection);
}

}  // namespace apsis
