#include "server/shell/listener.h"

#include <fmt/format.h>
#include <malloc.h>
#include <sys/resource.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>

#include "server/peer_block.h"
#include "server/service.h"
#include "server/shell/admission.h"
#include "server/shell/backlogs.h"
#include "server/shell/body_budget.h"
#include "server/shell/turns.h"

namespace apsis::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using beast::bind_front_handler;
using beast::error_code;
using tcp = asio::ip::tcp;
using HttpMessage = http::request<http::string_body>;

constexpr std::chrono::milliseconds kTickPeriod{20};
// A request must be whole by then, so that a client that never finishes one frees its connection soon.
constexpr std::chrono::seconds kRequestTimeout{5};
// A large answer may take longer to a slow client.
constexpr std::chrono::seconds kAnswerTimeout{60};
constexpr std::chrono::seconds kSocketTimeout{120};
// Two players on one machine and a browser beside them use a few dozen connections, which all come from
// one address. Sockets, which a player has few of, do not count.
constexpr std::size_t kMaxWaitingPerAddress = 64;
// Several players and the tabs of their browsers on one machine, each player with at most four sockets.
constexpr std::size_t kMaxSocketsPerAddress = 32;
// Room for the largest request and then some from an address, and for a few of them at once in all.
constexpr std::size_t kMaxBodyBytesPerAddress = 2 * kMaxRequestBytes;
constexpr std::size_t kMaxBodyBytes = 8 * kMaxRequestBytes;
// Answers that clients have yet to read, each counted whole, whether or not it shares its bytes with
// others: room for a few of the largest files that an address fetches at once, and for a few dozen of them
// in all.
constexpr std::size_t kMaxAnswerBytesPerAddress = 4 * kMaxRequestBytes;
constexpr std::size_t kMaxAnswerBytes = 8 * kMaxRequestBytes;
// Files that the server opens besides its connections: the database, the content that it serves.
constexpr rlim_t kReservedFiles = 64;
// Subscribers have nothing to say: their commands come by HTTP.
constexpr std::size_t kMaxIncomingFrameBytes = 1024;
// How long a server that is to stop when the last player has left waits, with no subscriber and no request,
// before it counts the player as gone: long enough for a subscription to be renewed, or a game that starts
// to come from its first request to its own.
constexpr std::chrono::seconds kLeaveGrace{5};
// The allocator keeps what has been freed for later. Once this much less is in use than at the most since
// it last gave its free pages back, it gives them back again; it is asked once a second.
constexpr std::size_t kTrimBytes = std::size_t{8} << 20;
constexpr int kTicksPerTrimCheck = 50;
#ifndef NDEBUG
// Where a debug build tells a client of this machine what the server holds for its clients, and where that
// client moves the server's clock forward by "?ms=".
constexpr std::string_view kHeldPath = "/debug/held";
constexpr std::string_view kSkipPath = "/debug/skip";
#endif

using SteadyClock = std::chrono::steady_clock;

// Who is still here: the open subscriptions, and the latest moment that a request came or a subscription
// ended.
struct Presence {
    int subscribers = 0;
    SteadyClock::time_point last_seen = SteadyClock::now();

    bool isLeftAlone() const { return subscribers == 0 && SteadyClock::now() - last_seen >= kLeaveGrace; }
};

// Counts a subscription for as long as it lives.
class Attendance {
public:
    explicit Attendance(std::shared_ptr<Presence> presence) : presence_(std::move(presence)) {
        ++presence_->subscribers;
    }
    Attendance(const Attendance&) = delete;
    Attendance& operator=(const Attendance&) = delete;
    ~Attendance() {
        --presence_->subscribers;
        presence_->last_seen = SteadyClock::now();
    }

private:
    std::shared_ptr<Presence> presence_;
};

// The server's own time for what its clients may take of it, which a debug build lets a client of this
// machine move forward, so that a test sees what seconds of waiting do without waiting them.
struct ServerClock {
    SteadyClock::duration skipped{};

    SteadyClock::time_point now() const { return SteadyClock::now() + skipped; }
};

// What the connections share: what the server holds on behalf of its clients, besides their connections,
// and its clock.
struct Commons {
    ServerClock clock;
    BodyBudget bodies{{.per_address = kMaxBodyBytesPerAddress, .total = kMaxBodyBytes}};
    BodyBudget answers{{.per_address = kMaxAnswerBytesPerAddress, .total = kMaxAnswerBytes}};
    Backlogs backlogs{{.per_socket = kMaxSocketBacklogBytes, .total = kMaxBacklogsBytes},
                      &Channels::keptBytes};

    Value counts() const {
        return Value::record({
            {"sockets", static_cast<double>(backlogs.sockets())},
            {"unsent_bytes", static_cast<double>(backlogs.unsent())},
            {"socket_bytes", static_cast<double>(backlogs.held())},
            {"pushed_bytes", static_cast<double>(Channels::keptBytes())},
            {"answer_bytes", static_cast<double>(answers.held())},
            {"body_bytes", static_cast<double>(bodies.held())},
        });
    }
};

// Where the client's bounds are counted.
std::string blockOf(const tcp::socket& socket) {
    error_code ignored;
    return peerBlock(socket.remote_endpoint(ignored).address().to_string());
}

std::string authorityOf(const tcp::endpoint& endpoint) {
    const std::string address = endpoint.address().to_string();
    return fmt::format(fmt::runtime(endpoint.address().is_v6() ? "[{}]:{}" : "{}:{}"), address,
                       endpoint.port());
}

// The host goes into the addresses that the client is given, so it must be no more than a name and a port.
bool isPlainHost(std::string_view host) {
    const auto is_plain = [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view(".-:[]").find(static_cast<char>(c)) != std::string_view::npos;
    };
    return !host.empty() && std::ranges::all_of(host, is_plain);
}

Request toRequest(HttpMessage& message, const tcp::socket& socket) {
    error_code ignored;
    const std::string host(message[http::field::host]);
    return {
        .is_post = message.method() == http::verb::post,
        .target = std::string(message.target()),
        .body = std::move(message.body()),
        .content_type = std::string(message[http::field::content_type]),
        .host = isPlainHost(host) ? host : authorityOf(socket.local_endpoint(ignored)),
        .peer = socket.remote_endpoint(ignored).address().to_string(),
        .origin = std::string(message[http::field::origin]),
        .if_none_match = std::string(message[http::field::if_none_match]),
        .accept_encoding = std::string(message[http::field::accept_encoding]),
    };
}

class SocketSession : public Subscriber, public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(Service& service, std::shared_ptr<Presence> presence, Backlogs& backlogs)
        : service_(service), attendance_(std::move(presence)), backlogs_(backlogs) {}

    // What is pushed before the handshake has ended waits for it.
    void accept(beast::tcp_stream connection, const HttpMessage& upgrade, Admission::Pass pass) {
        connection.expires_never();
        stream_.emplace(std::move(connection));
        const auto closer = [weak = weak_from_this()] {
            if (const auto session = weak.lock()) session->close();
        };
        pass.stayOpen(closer);
        pass_.emplace(std::move(pass));
        backlog_.emplace(backlogs_.open(closer));
        stream_->set_option(websocket::stream_base::timeout{kRequestTimeout, kSocketTimeout, true});
        stream_->read_message_max(kMaxIncomingFrameBytes);
        if (upgrade.count(http::field::sec_websocket_protocol) > 0) {
            stream_->set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
                response.set(http::field::sec_websocket_protocol, "rtapi");
            }));
        }
        stream_->async_accept(upgrade, bind_front_handler(&SocketSession::onAccepted, shared_from_this()));
    }

    // A socket that falls too far behind is closed by its backlog.
    void push(const Pushed& text) override {
        if (!backlog_ || !backlog_->add(text->size())) return;
        unsent_.push_back(text);
        if (is_open_ && unsent_.size() == 1) write();
    }

    // The pending read then fails and unsubscribes, once the service has returned. What has not been sent
    // is let go at once, but for the message being written, which the write holds until it ends.
    void close() override {
        if (backlog_) backlog_->close();
        if (stream_) beast::get_lowest_layer(*stream_).close();
        unsent_.resize(is_open_ && !unsent_.empty() ? 1 : 0);
    }

private:
    void onAccepted(error_code error) {
        is_open_ = !error;
        if (is_open_ && !unsent_.empty()) write();
        onRead(error, 0);
    }

    // A socket that its client has closed holds nothing more, even while a write to it is still pending.
    void onRead(error_code error, std::size_t) {
        if (error) {
            close();
            return service_.unsubscribe(*this);
        }
        incoming_.clear();
        stream_->async_read(incoming_, bind_front_handler(&SocketSession::onRead, shared_from_this()));
    }

    void write() {
        stream_->async_write(asio::buffer(*unsent_.front()),
                             bind_front_handler(&SocketSession::onWritten, shared_from_this()));
    }

    void onWritten(error_code error, std::size_t) {
        if (error) {
            close();
            return unsent_.clear();
        }
        backlog_->sent(unsent_.front()->size());
        unsent_.pop_front();
        if (!unsent_.empty()) write();
    }

    Service& service_;
    Attendance attendance_;
    Backlogs& backlogs_;
    std::optional<Admission::Pass> pass_;
    std::optional<Backlogs::Backlog> backlog_;
    std::optional<websocket::stream<beast::tcp_stream, false>> stream_;
    beast::flat_buffer incoming_;
    std::deque<Pushed> unsent_;
    bool is_open_ = false;
};

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(Service& service, std::shared_ptr<Presence> presence, tcp::socket socket,
                Admission::Pass pass, Commons& commons, Turns& turns)
        : service_(service),
          presence_(std::move(presence)),
          stream_(std::move(socket)),
          pass_(std::move(pass)),
          commons_(commons),
          turns_(turns) {}

    void read() {
        parser_.emplace();
        parser_->body_limit(kMaxRequestBytes);
        stream_.expires_after(kRequestTimeout);
        waitForClient();
        http::async_read_header(stream_, buffer_, *parser_,
                                bind_front_handler(&HttpSession::onHeader, shared_from_this()));
    }

private:
    // Until the client has said all it has to say, its connection may give way to another's.
    void waitForClient() { pass_.wait(closer(), commons_.clock.now()); }

    std::function<void()> closer() {
        return [weak = weak_from_this()] {
            if (const auto session = weak.lock()) session->stream_.close();
        };
    }

    // A body's bytes are counted before they come, as many as the header says, or the most a body may have
    // when it does not say.
    void onHeader(error_code error, std::size_t) {
        if (error || parser_->is_done()) return onRead(error, 0);
        const std::uint64_t length = parser_->content_length().value_or(kMaxRequestBytes);
        body_share_ = commons_.bodies.hold(blockOf(stream_.socket()),
                                           std::min<std::uint64_t>(length, kMaxRequestBytes), closer());
        if (!body_share_) return onRead(http::error::body_limit, 0);
        http::async_read(stream_, buffer_, *parser_,
                         bind_front_handler(&HttpSession::onRead, shared_from_this()));
    }

    // A request that waits for its turn keeps its body's share, so that bodies in line are bounded as those
    // still coming are.
    void onRead(error_code error, std::size_t) {
        pass_.stopWaiting();
        keep_alive_ = false;
        is_head_ = false;
        if (error == http::error::end_of_stream || error == beast::error::timeout ||
            error == asio::error::operation_aborted)
            return;
        if (error == http::error::body_limit)
            return send(Response::error(Status::kTooLarge, "Request too large"));
        if (error) return send(Response::error(Status::kBadRequest, "Bad request"));

        presence_->last_seen = SteadyClock::now();
        HttpMessage message = parser_->release();
        buffer_.shrink_to_fit();
        Request request = toRequest(message, stream_.socket());
        // A handshake takes its turn like any request.
        if (websocket::is_upgrade(message)) {
            upgrade_ = std::move(message);
            return turns_.take(blockOf(stream_.socket()),
                               [self = shared_from_this(), request = std::move(request)] {
                                   self->body_share_.reset();
                                   self->subscribe(request);
                               });
        }
        // HEAD is answered as GET is, without the body.
        is_head_ = message.method() == http::verb::head;
        if (!request.is_post && message.method() != http::verb::get && !is_head_) {
            return send(Response::error(Status::kBadRequest, "Only GET, HEAD and POST"));
        }
        keep_alive_ = message.keep_alive();
#ifndef NDEBUG
        error_code ignored;
        if (stream_.socket().remote_endpoint(ignored).address().is_loopback()) {
            if (request.path() == kSkipPath)
                commons_.clock.skipped +=
                    std::chrono::milliseconds(std::atoll(request.form().get("ms").c_str()));
            if (request.path() == kHeldPath || request.path() == kSkipPath)
                return send(Response::json(commons_.counts()));
        }
#endif
        turns_.take(blockOf(stream_.socket()), [self = shared_from_this(), request = std::move(request)] {
            self->body_share_.reset();
            self->service_.handle(request, std::bind_front(&HttpSession::send, self));
        });
    }

    void subscribe(const Request& request) {
        const auto session = std::make_shared<SocketSession>(service_, presence_, commons_.backlogs);
        if (service_.subscribe(request, session))
            return session->accept(std::move(stream_), upgrade_, std::move(pass_));
        send(Response::error(Status::kForbidden, "Not your channel"));
    }

    // What a client has yet to read counts against its address until it has read it all, and makes the
    // answers that have waited longest give way when there is no room for it.
    void send(Response response) {
        body_share_.reset();
        upgrade_ = {};
        response_ = {};
        response_.result(static_cast<unsigned>(response.status));
        response_.set(http::field::content_type, response.content_type);
        response_.set(http::field::cache_control, response.cache_control);
        const std::pair<http::field, const std::string&> optional_fields[] = {
            {http::field::etag, response.etag},
            {http::field::content_encoding, response.content_encoding},
            {http::field::vary, response.vary},
        };
        for (const auto& [field, value] : optional_fields) {
            if (!value.empty()) response_.set(field, value);
        }
        response_.set("X-Content-Type-Options", "nosniff");
        response_.keep_alive(keep_alive_);
        file_ = std::move(response.file);
        body_ = std::move(response.body);
        const std::string_view bytes = file_ ? std::string_view(*file_) : std::string_view(body_);
        response_.body() = {bytes.data(), bytes.size()};
        response_.prepare_payload();
        // An answer that has no body says nothing of its length, and one to HEAD the length that it would
        // have.
        if (response.status == Status::kNotModified) {
            response_.erase(http::field::content_length);
        } else if (is_head_) {
            const std::size_t length = bytes.size();
            dropBody();
            response_.content_length(length);
        }
        const std::string block = blockOf(stream_.socket());
        const std::size_t unsent = response_.body().size();
        turns_.chargeAnswer(block, unsent);
        answer_share_ = commons_.answers.hold(block, std::min(unsent, kMaxAnswerBytesPerAddress), closer());
        stream_.expires_after(kAnswerTimeout);
        http::async_write(stream_, response_,
                          bind_front_handler(&HttpSession::onWritten, shared_from_this()));
    }

    void dropBody() {
        response_.body() = {};
        file_.reset();
        std::string().swap(body_);
    }

    // The answer's memory is let go at once, since the connection may stay open for a while.
    void onWritten(error_code error, std::size_t) {
        answer_share_.reset();
        dropBody();
        if (error) return;
        if (keep_alive_) return read();
        stream_.socket().shutdown(tcp::socket::shutdown_send, error);
        stream_.expires_after(kRequestTimeout);
        waitForClient();
        drain(error, 0);
    }

    // Closing on a client that is still sending would reset the connection and lose the answer.
    void drain(error_code error, std::size_t) {
        constexpr std::size_t kChunkBytes = 64 << 10;
        if (error) return;
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(kChunkBytes),
                                bind_front_handler(&HttpSession::drain, shared_from_this()));
    }

    Service& service_;
    std::shared_ptr<Presence> presence_;
    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    HttpMessage upgrade_;  // While a handshake waits for its turn.
    // The answer's body is its own text or a file that it shares.
    http::response<http::span_body<const char>> response_;
    std::string body_;
    std::shared_ptr<const std::string> file_;
    std::optional<BodyBudget::Share> answer_share_;
    bool is_head_ = false;
    Admission::Pass pass_;
    Commons& commons_;
    Turns& turns_;
    std::optional<BodyBudget::Share> body_share_;
    bool keep_alive_ = false;
};

// As many as the process may open, less what it needs besides.
std::size_t connectionFiles() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
    return limit.rlim_cur > 2 * kReservedFiles ? limit.rlim_cur - kReservedFiles : limit.rlim_cur / 2;
}

}  // namespace

struct Listener::Sockets {
    void accept() { acceptor.async_accept(bind_front_handler(&Sockets::onAccepted, this)); }

    // After a failure, such as running out of descriptors, the next tick tries again. Every connection that
    // waits is taken at once, rather than one between two requests served, so that a player's request comes
    // in, and gets its turn, while a flood of others' is served.
    void onAccepted(error_code error, tcp::socket socket) {
        is_accepting = !error;
        if (error) return;
        take(std::move(socket));
        acceptor.non_blocking(true, error);
        for (tcp::socket next(context); !error && !acceptor.accept(next, error); next = tcp::socket(context))
            take(std::move(next));
        accept();
    }

    // A connection that finds no room is closed at once.
    void take(tcp::socket socket) {
        error_code error;
        socket.remote_endpoint(error);
        std::optional<Admission::Pass> pass = error ? std::nullopt : admission.admit(blockOf(socket));
        if (!pass) return;
        socket.set_option(tcp::no_delay(true), error);
        std::make_shared<HttpSession>(*service, presence, std::move(socket), std::move(*pass), commons, turns)
            ->read();
    }

    void tick(error_code) {
        if (stops_when_left_alone && presence->isLeftAlone()) return context.stop();
        if (!std::exchange(is_accepting, true)) accept();
        admission.endWaitsBefore(commons.clock.now() - kRequestTimeout);
        if (++ticks % kTicksPerTrimCheck == 0) giveBackFreed();
        service->tick();
        timer.expires_after(kTickPeriod);
        timer.async_wait(bind_front_handler(&Sockets::tick, this));
    }

    // After a flood of sockets that read nothing has gone, the memory that they held is the system's again.
    void giveBackFreed() {
        const std::size_t in_use = mallinfo2().uordblks;
        if (in_use + kTrimBytes < most_in_use) {
            malloc_trim(0);
            most_in_use = in_use;
        }
        most_in_use = std::max(most_in_use, in_use);
    }

    void stop(error_code, int) { context.stop(); }

    void stopWhenLeftAlone(error_code error, int) {
        if (error) return;
        if (!std::exchange(stops_when_left_alone, true) && presence->subscribers > 0) {
            fmt::print("apsis-server: serving on until the last player has left\n");
            std::fflush(stdout);
        }
        hangups.async_wait(bind_front_handler(&Sockets::stopWhenLeftAlone, this));
    }

    // Before the context, since the connections that its handlers hold give their places back to these.
    Admission admission{{.per_address = kMaxWaitingPerAddress,
                         .sockets_per_address = kMaxSocketsPerAddress,
                         .total = connectionFiles()}};
    Commons commons;
    asio::io_context context{1};
    Turns turns{[this](Turns::Serve serve) { asio::post(context, std::move(serve)); }};
    tcp::acceptor acceptor{context};
    asio::steady_timer timer{context};
    asio::signal_set signals{context, SIGINT, SIGTERM};
    asio::signal_set hangups{context, SIGHUP};
    std::shared_ptr<Presence> presence = std::make_shared<Presence>();
    Service* service = nullptr;
    std::size_t ticks = 0;
    std::size_t most_in_use = 0;
    bool is_accepting = false;
    bool stops_when_left_alone = false;
};

Listener::Listener(const std::string& address, std::uint16_t port) : sockets_(std::make_unique<Sockets>()) {
    try {
        sockets_->acceptor =
            tcp::acceptor(sockets_->context, tcp::endpoint(asio::ip::make_address(address), port));
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error(
            fmt::format("cannot listen on {}:{}: {}", address, port, error.code().message()));
    }
}

Listener::~Listener() = default;

std::string Listener::authority() const {
    return authorityOf(sockets_->acceptor.local_endpoint());
}

void Listener::run(Service& service) {
    sockets_->service = &service;
    // From the threads that do the service's pure work: what it gives back takes its client's turn.
    service.onPureWorkDone([sockets = sockets_.get()](const std::string& client) {
        asio::post(sockets->context, [sockets, client] {
            sockets->turns.take(client, [sockets, client] { sockets->service->finishPureWork(client); });
        });
    });
    sockets_->signals.async_wait(bind_front_handler(&Sockets::stop, sockets_.get()));
    sockets_->hangups.async_wait(bind_front_handler(&Sockets::stopWhenLeftAlone, sockets_.get()));
    sockets_->tick({});
    sockets_->context.run();
}

}  // namespace apsis::server
