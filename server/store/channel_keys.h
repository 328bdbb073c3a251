// The credentials of the players' real-time links. The login gives one to the client, which shows it when it
// subscribes and with every command; only its digest is kept, and the next login replaces it. They have a
// table of their own, so that a credential is checked before anything of its player is read: a stranger who
// names a player's channel with a made-up one costs a lookup of a few bytes.
#pragma once

#include <string>
#include <string_view>

namespace apsis::server {

class Database;

// The field of the login's answer, of the subscription's query and of a command that carries it.
inline constexpr char kChannelKeyField[] = "rt_key";

class ChannelKeys {
public:
    explicit ChannelKeys(Database& database);

    // A new credential for the player of that host, written in the current transaction.
    std::string issue(std::string_view host_id, std::string_view uid);
    // Whether it is the latest that the player of that host was given.
    bool holds(std::string_view host_id, std::string_view uid, std::string_view key);

private:
    Database& database_;
};

}  // namespace apsis::server
