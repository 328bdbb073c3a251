// The real-time channel of battles and chat. The server pushes through a WebSocket; commands go the other
// way as HTTP POSTs, and their answers come back by either road, matched by id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/ref.h"
#include "core/interfaces.h"

namespace apsis {

class WebSocket;
struct SocketError;
struct SocketMessage;

// Create it with `make`. It broadcasts EVNT_WS_CONNECTIONOK and EVNT_WS_CONNECTIONFAIL, and reconnects by
// itself. Every close forgets the waiting commands without calling them back.
class DataProvider_WS : public RefCounted, public IServerDataProvider {
public:
    // `server` is host, port and path prefix, ending in "/". `onUnknownMessage` gets every message that
    // answers no waiting command.
    DataProvider_WS(std::string server, std::string data_island, std::string own_channel,
                    std::vector<std::string> read_channels, AnswerHandler onUnknownMessage);
    ~DataProvider_WS() override;

    // What the login has given to show with the subscription and with every command. The next socket and
    // the next command carry a new one.
    void setCredential(std::string credential) { credential_ = std::move(credential); }
    // Replaces the socket with a new one.
    void connect();
    void reconectWsManually();

    // Adds "ci" and "cm" to `variables` itself. An error answer reaches `onOk` when there is no `onError`.
    // `overloads` may supply the two as the function values "onComplete" and "onError".
    int makeRequest(std::string_view method, const Value& variables, AnswerHandler onOk = {},
                    AnswerHandler onError = {}, const Value& overloads = {}) override;
    int statRequests(const Value& = {}) override { return 0; }
    // Posts the queued commands, if the socket is active.
    void sendMessages();

    bool websocket_active() const { return active_; }
    // When the socket opened, in seconds since 1970; 0 while it is not open.
    std::int64_t connection_start_ts() const { return connection_start_ts_; }

    // Ready-made callbacks.
    static void fatalError(const Value& message);
    static void ignoreResultLogged(const Value& message, const Value& second = {});
    static void ignoreResultSilent(const Value&) {}

    const std::string websocket_url;
    const std::string websocket_dataisland;
    const std::string websocket_rwc;
    const std::vector<std::string> websocket_rc;
    const std::string exec_url;

private:
    struct Command {
        Value record;
        int id;
        AnswerHandler onComplete;
        AnswerHandler onError;
    };

    void onOpen();
    void onMessage(const SocketMessage& message);
    void onClosed();
    void onError(const SocketError& error);
    void handleText(const std::string& text);
    void handleMessage(const Value& message);
    void deactivate();
    void reconectWs();
    void resumeAfterPause();

    AnswerHandler exec_onUnknownMessage_;
    std::string credential_;
    std::unique_ptr<WebSocket> websocket_;
    bool active_ = false;
    std::int64_t connection_start_ts_ = 0;
    int closecount_ = 0;
    int msgcode_ = 1;
    std::vector<Command> queue2send_;
    std::vector<Command> queue2receive_;
    std::int64_t received_messages_ = 0;
    std::int64_t received_characters_ = 0;
};

}  // namespace apsis
