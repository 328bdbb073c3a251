// The host's use of the real-time channel: it opens it at the login, and turns the battle's and the chat's
// host actions into its requests.
#pragma once

#include "net/real_time_channel.h"

namespace apsis {

class TUser;

class RealTimeLink {
public:
    explicit RealTimeLink(Value host_config) : host_config_(std::move(host_config)) {}

    // Opens the channel, once a run.
    void handleUserSessionCreated(TUser* user);
    bool isActive() const { return ws_datap && ws_datap->websocket_active(); }
    // Does nothing for an action that is not the channel's.
    void perform(std::string_view action_name, const Value& params);

private:
    bool canSend() const;
    void reportConnection(const Value& params) const;
    void loadBattle(const Value& params);
    void sendMove(const Value& params);
    void sendPresence(bool is_ping);
    void sendChatLine(const Value& params);
    Value presenceRecord(TUser& user) const;

    Value host_config_;
};

}  // namespace apsis
