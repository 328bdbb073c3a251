// A WebSocket client (RFC 6455) for "ws://" addresses.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace apsis {

struct SocketAddress {
    std::string url;
    std::string origin = {};
    std::string protocol = {};
};

struct SocketMessage {
    std::string data;
    bool is_text = true;
};

struct SocketError {
    // `kConnectionFail` is a handshake that was refused or timed out.
    enum class Kind { kIo, kSecurity, kConnectionFail };

    Kind kind = Kind::kIo;
    std::string text;

    // "ioError", "securityError" or "connectionFail".
    std::string_view eventType() const;
    std::string describe() const;
};

struct SocketListener {
    std::function<void()> on_open = {};
    std::function<void(const SocketMessage&)> on_message = {};
    // Always followed by `on_closed`.
    std::function<void(const SocketError&)> on_error = {};
    // At most once for a connection.
    std::function<void()> on_closed = {};
};

// One connection of a backend. Destroying it, which is allowed inside its own listener, silences the
// listener and closes the connection in the background.
class SocketLink {
public:
    virtual ~SocketLink() = default;
    virtual void sendText(std::string text) = 0;
};

class Sockets {
public:
    virtual ~Sockets() = default;
    // Starts connecting. Game code uses `WebSocket`, which adds the rules that all backends share.
    virtual std::unique_ptr<SocketLink> open(const SocketAddress& address, SocketListener listener) = 0;
};

// A socket that can connect again after it has closed. It may be destroyed inside its own listener.
class WebSocket {
public:
    enum class State { kClosed, kConnecting, kOpen };

    WebSocket(SocketAddress address, SocketListener listener);
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;
    // Closes without a word to the listener.
    ~WebSocket();

    // Does nothing unless the socket is new or closed.
    void connect();
    // An open socket sends its close frame and reports `on_closed` from inside this call; one that is
    // still connecting gives up silently.
    void close();
    // Ignored unless the socket is open.
    void sendText(std::string text);
    State state() const;

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

}  // namespace apsis
