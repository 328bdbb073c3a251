/*
 * Runs each WebSocket connection as a chain of asynchronous steps on one shared `io_context`,
 * which moves only while `pump` runs. `open` starts a Connection, and each step begins the next:
 * resolve, connect, handshake, then one read after another, with writes taken from an outbox
 * alongside. Results go out through SocketEvents. The caller gets a Link, whose end closes the
 * connection but does not destroy it, so that queued text and the close frame can still leave in
 * later pumps.
 */
#include "platform/desktop/beast_sockets.h"

#include <chrono>
#include <deque>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "platform/socket_events.h"
#include "platform/url.h"

namespace apsis {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;
using ErrorCode = beast::error_code;

// Limits the TCP connect and the WebSocket handshake separately, so the two together may take up
// to 20 seconds; the name look-up is not covered.
constexpr auto kConnectTimeout = std::chrono::seconds(10);
// A silent peer is pinged after half of this, which uncovers a connection that died without a word.
constexpr auto kIdleTimeout = std::chrono::seconds(60);
constexpr std::size_t kMaxMessageBytes = std::size_t{16} << 20;
// A peer that floods us must not hold up the frame.
constexpr int kMaxStepsPerPump = 1000;

// Owned by its pending operations, so it ends when the last of them has.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::io_context& io, SocketAddress address, SocketEvents events)
        : resolver_(io), stream_(io), address_(std::move(address)), events_(std::move(events)) {}

    // Cannot be part of the constructor: `then` needs `shared_from_this`, which works only once a
    // shared_ptr owns the object. When the address is refused no operation is pending, so the
    // connection ends as soon as `open` lets go of it.
    void start() {
        const auto url = parseUrl(escapeUrl(address_.url));
        if (!url || url->scheme != "ws") {
            return events_.failed({SocketError::Kind::kConnectionFail, "not a ws:// address"});
        }
        url_ = *url;
        resolver_.async_resolve(url_.host, std::to_string(url_.port), then(&Connection::onResolved));
    }

    void sendText(std::string text) {
        if (!open_) return;
        outbox_.push_back(std::move(text));
        // A size of 1 means that no write was under way. Otherwise `onWritten` gets to this text
        // in its turn, as Beast allows one write at a time.
        if (outbox_.size() == 1) writeNext();
    }

    // Before the handshake is done, this cancels whatever step is pending, and `abandoned_` keeps
    // the cancelled step from being reported as a failure. On an open connection with texts still
    // queued it only sets the flag: `writeNext` sends the close frame once the outbox is empty.
    void close() {
        abandoned_ = true;
        if (!open_) {
            resolver_.cancel();
            stream_.next_layer().close();
        } else if (outbox_.empty()) {
            writeNext();
        }
    }

private:
    // The handler holds a shared_ptr to the connection, which keeps it alive until the step has
    // run or been dropped.
    template <class... Arguments>
    std::function<void(Arguments...)> then(void (Connection::*step)(Arguments...)) {
        return beast::bind_front_handler(step, shared_from_this());
    }

    // Gives false when there is no error, so that a step can use it as its guard; otherwise it
    // reports the error and closes the socket.
    bool failed(ErrorCode error, SocketError::Kind kind = SocketError::Kind::kIo) {
        if (!error) return false;
        open_ = false;
        events_.failed({kind, error.message()});
        stream_.next_layer().close();
        return true;
    }

    void onResolved(ErrorCode error, Tcp::resolver::results_type endpoints) {
        if (abandoned_ || failed(error)) return;
        stream_.next_layer().expires_after(kConnectTimeout);
        stream_.next_layer().async_connect(endpoints, then(&Connection::onConnected));
    }

    void onConnected(ErrorCode error, Tcp::endpoint) {
        if (abandoned_ || failed(error)) return;
        // The WebSocket stream keeps its own timeouts from here on, and the deadline of the TCP
        // stream below must not run alongside them.
        stream_.next_layer().expires_never();
        stream_.set_option(websocket::stream_base::timeout{kConnectTimeout, kIdleTimeout, true});
        stream_.set_option(
            websocket::stream_base::decorator([address = address_](websocket::request_type& request) {
                using beast::http::field;
                request.set(field::user_agent, "Apsis");
                if (!address.origin.empty()) request.set(field::origin, address.origin);
                if (!address.protocol.empty()) request.set(field::sec_websocket_protocol, address.protocol);
            }));
        stream_.read_message_max(kMaxMessageBytes);
        stream_.async_handshake(url_.authority(), url_.target(), then(&Connection::onHandshake));
    }

    void onHandshake(ErrorCode error) {
        if (abandoned_ || failed(error, SocketError::Kind::kConnectionFail)) return;
        open_ = true;
        events_.opened();
        readNext();
    }

    void readNext() { stream_.async_read(inbox_, then(&Connection::onRead)); }

    void onRead(ErrorCode error, std::size_t) {
        // A peer that hangs up without the closing handshake has closed all the same.
        if (error == websocket::error::closed || error == asio::error::eof) {
            open_ = false;
            return events_.closed();
        }
        if (failed(error)) return;
        events_.received({beast::buffers_to_string(inbox_.data()), stream_.got_text()});
        // A read appends to the buffer, so without this the next message would begin with the text
        // of this one.
        inbox_.clear();
        readNext();
    }

    // The close frame goes last, after whatever was sent before it.
    void writeNext() {
        if (!outbox_.empty()) {
            // The buffer only points at the text. The front stays in the deque until `onWritten`,
            // and pushing more behind it does not move it.
            stream_.async_write(asio::buffer(outbox_.front()), then(&Connection::onWritten));
        } else if (abandoned_) {
            stream_.async_close(websocket::close_code::normal, [self = shared_from_this()](ErrorCode) {});
        }
    }

    void onWritten(ErrorCode error, std::size_t) {
        if (failed(error)) return;
        outbox_.pop_front();
        writeNext();
    }

    Tcp::resolver resolver_;
    websocket::stream<beast::tcp_stream, false> stream_;
    SocketAddress address_;
    Url url_;
    SocketEvents events_;
    beast::flat_buffer inbox_;
    std::deque<std::string> outbox_;
    bool open_ = false;
    bool abandoned_ = false;
};

class Link : public SocketLink {
public:
    Link(std::weak_ptr<Connection> connection, std::shared_ptr<SocketListener> listener)
        : connection_(std::move(connection)), listener_(std::move(listener)) {}

    ~Link() override {
        if (const auto connection = connection_.lock()) connection->close();
    }

    void sendText(std::string text) override {
        if (const auto connection = connection_.lock()) connection->sendText(std::move(text));
    }

private:
    // Weak, so that a Link that outlives its connection does nothing instead of reaching a dead
    // object.
    std::weak_ptr<Connection> connection_;
    std::shared_ptr<SocketListener> listener_;
};

}  // namespace

struct BeastSockets::Context {
    asio::io_context io;
};

BeastSockets::BeastSockets(DeliveryQueue& queue) : queue_(queue), context_(std::make_unique<Context>()) {}

// Defined here because Context must be complete to be deleted. Handlers still pending go with the
// `io_context`, and the connections they own with them.
BeastSockets::~BeastSockets() = default;

std::unique_ptr<SocketLink> BeastSockets::open(const SocketAddress& address, SocketListener listener) {
    auto owned = std::make_shared<SocketListener>(std::move(listener));
    const auto connection = std::make_shared<Connection>(context_->io, address, SocketEvents(queue_, owned));
    connection->start();
    return std::make_unique<Link>(connection, std::move(owned));
}

void BeastSockets::pump() {
    // An `io_context` that runs out of work stops, and would run nothing more until it is
    // restarted.
    context_->io.restart();
    for (int step = 0; step < kMaxStepsPerPump && context_->io.poll_one() > 0; ++step) {
    }
}

}  // namespace apsis
