// Presence and chat: who is online, and what was said lately. Neither outlives the process.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "server/game_config.h"
#include "server/realtime/channels.h"

namespace apsis::server {

struct Player;

class Chat {
public:
    using Listener = std::function<void(const Value& message)>;

    Chat(const GameConfig& config, Channels& channels) : config_(config), channels_(channels) {}

    // Enters or updates a player's presence record, and tells everybody if that is news. The fields that
    // say who it is, and what others know of the player by them, are the server's, whatever the record
    // holds.
    void setPresence(const Player& player, const Value& record);
    // Tells everybody of a member's new nick, corporation or level when the player's record has changed.
    void followIdentity(const Player& player);
    // Whether a member other than the player goes by the nick.
    bool isNickShown(std::string_view nick, const Player& player) const;
    // Missing for a player who is not in the chat.
    Value presenceOf(const Player& player) const;
    // {users}, and for a client that joins {initial, messages} too.
    Value roster(bool joining) const;
    // Of the members who are not simulated.
    std::vector<std::string> realUids() const;
    // Lets go those whose socket has been closed for a while, and takes them back when it opens again, since
    // a client says nothing then. Simulated players stay.
    void followSockets();
    // Whether the player's client has sent its presence since it was last let go.
    bool hasHeardFrom(const Player& player) const;

    // A passing message is one that latecomers do not get.
    void say(const Player& player, const std::string& text, const std::string& flags = {},
             bool passing = false);
    // Hears every message {text, flags, nick, ref_nick, host_id}.
    void listen(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    struct Member {
        Value record;
        bool simulated = false;
        std::int64_t seen_ms = 0;
        bool taken_back = false;
    };

    std::string keyOf(const Player& player) const;
    void stampIdentity(const Player& player, const Value& record) const;
    void dropAbsent();
    void takeBackReturned();

    const GameConfig& config_;
    Channels& channels_;
    std::map<std::string, Member> members_;
    std::map<std::string, Member> absent_;
    std::deque<Value> history_;
    std::vector<Listener> listeners_;
};

}  // namespace apsis::server
