/*
 * Adds the common socket rules on top of whichever backend the platform provides. The socket's
 * state, listener and link live in one shared block. Backend events reach it through weak
 * pointers, change the state and then call the listener. This lets a listener close, reconnect or
 * destroy its socket from within a call.
 */
#include "platform/web_socket.h"

#include <utility>

#include <fmt/format.h>

#include "platform/platform.h"

namespace apsis {

std::string_view SocketError::eventType() const {
    if (kind == Kind::kConnectionFail) return "connectionFail";
    return kind == Kind::kSecurity ? "securityError" : "ioError";
}

std::string SocketError::describe() const {
    // An error of kind `kIo` with the text "reset" gives "[ioError: reset]".
    return fmt::format("[{}: {}]", eventType(), text);
}

// Held by each event while it is delivered, so that the listener may destroy its socket.
struct WebSocket::Shared {
    SocketAddress address;
    SocketListener listener;
    std::unique_ptr<SocketLink> link = nullptr;
    State state = State::kClosed;

    // Ends the connection without calling the listener; `closed` adds that call.
    void drop() {
        state = State::kClosed;
        link.reset();
    }

    void opened() {
        state = State::kOpen;
        if (listener.on_open) listener.on_open();
    }

    void received(const SocketMessage& message) {
        if (listener.on_message) listener.on_message(message);
    }

    // Leaves the state and the link alone, since `on_closed` follows and does the cleaning up.
    void failed(const SocketError& error) {
        if (listener.on_error) listener.on_error(error);
    }

    void closed() {
        // Comes before the listener is called, so that `on_closed` finds the socket closed and may
        // connect again at once.
        drop();
        if (listener.on_closed) listener.on_closed();
    }
};

WebSocket::WebSocket(SocketAddress address, SocketListener listener)
    : shared_(std::make_shared<Shared>(Shared{std::move(address), std::move(listener)})) {}

WebSocket::~WebSocket() {
    // Needed even though the pointer is about to go: an event in progress may still hold the
    // block, and the link must close now.
    shared_->drop();
}

void WebSocket::connect() {
    if (shared_->state != State::kClosed) return;
    // Wraps a member function of `Shared` for the backend. The weak pointer avoids a cycle in
    // which the block owns the link and the link's listener owns the block. Once locked, the block
    // lives until the event has been handled.
    const auto relay = [weak = std::weak_ptr(shared_)](auto event) {
        return [weak, event](const auto&... arguments) {
            if (const auto shared = weak.lock()) ((*shared).*event)(arguments...);
        };
    };
    // Set before the backend is asked, so that another `connect` in the meantime returns early.
    shared_->state = State::kConnecting;
    shared_->link = platform().sockets().open(shared_->address, {.on_open = relay(&Shared::opened),
                                                                 .on_message = relay(&Shared::received),
                                                                 .on_error = relay(&Shared::failed),
                                                                 .on_closed = relay(&Shared::closed)});
}

void WebSocket::close() {
    // This copy keeps the block alive if `on_closed` destroys the socket, and with it `shared_`.
    const auto shared = shared_;
    if (shared->state == State::kOpen) {
        shared->closed();
    } else {
        shared->drop();
    }
}

void WebSocket::sendText(std::string text) {
    // The test also protects the pointer, as a closed socket has no link.
    if (shared_->state == State::kOpen) shared_->link->sendText(std::move(text));
}

WebSocket::State WebSocket::state() const {
    return shared_->state;
}

}  // namespace apsis
