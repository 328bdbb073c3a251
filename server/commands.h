// The commands of the main API and of the real-time service. A feature registers its own:
//
//     world.commands["wareh_get"] = [](Call& call) { return Value::record({{"value", ...}}); };
//
// A handler runs in a transaction. It returns the keys of its answer (or nothing), or throws a Refusal.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"
#include "server/http.h"
#include "server/refusal.h"

namespace apsis::server {

class World;
struct Player;

// The fields of a command, and readers that refuse it when one is out of shape.
struct CommandData {
    static constexpr int kMaxNameLength = 128;

    Value data;

    // An id or a code: text or a number, neither empty nor long.
    std::string name(std::string_view key) const;
    // Free text, cut to a length. Empty when absent.
    std::string text(std::string_view key, int max_length) const;
    // A finite number, or text that reads as one.
    double number(std::string_view key) const;
};

// A main-API command whose sender, session and signature have been checked.
struct Call : CommandData {
    World& world;
    Player& player;
};

// What the commands of one real-time batch share.
struct RealtimeBatch {
    std::vector<std::string> names;  // Of its commands, in order.
    std::size_t position = 0;        // Of the command that runs.
    // Set by a request to join the chat that a later presence request has overtaken.
    bool asks_to_join = false;

    // Whether a command after the one that runs has one of those names.
    bool isFollowedBy(std::initializer_list<std::string_view> names) const;
};

// A real-time command. A handler that acts for a player asks for its sender (api/realtime_api.h).
struct RealtimeCall : CommandData {
    World& world;
    RealtimeBatch& batch;
};

template <class Signature>
using HandlerTable = std::map<std::string, std::function<Signature>, std::less<>>;

using CommandTable = HandlerTable<Value(Call&)>;
using RealtimeTable = HandlerTable<Value(RealtimeCall&)>;
// By the beginning of the path; the longest match takes the request. These run outside any transaction.
using RouteTable = HandlerTable<Response(World&, const Request&)>;

}  // namespace apsis::server
