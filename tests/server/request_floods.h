// Floods of dear requests against the real program, each request on a connection of its own, and how long
// another player's request waits while they are served.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "server/api_client.h"
#include "server/live_server.h"
#include "server/server_process.h"

namespace apsis::server {

struct FloodRequest {
    std::string from;  // An address of the loopback network.
    Request request;
};

// The `index`th of `count` addresses, none of them 127.0.0.1, whence the players of the tests ask.
inline std::string floodAddress(int index, int count) {
    return count == 1 ? "127.0.3.1" : fmt::format("127.0.{}.{}", 4 + index / 250, 1 + index % 250);
}

// As large and as many steps as the generator draws, different for every request so that none is the same.
inline std::vector<FloodRequest> avatarFlood(int connections, int addresses, std::uint32_t seed) {
    constexpr int kSteps = 16;
    constexpr int kSize = 256;
    std::mt19937 random(seed);
    std::vector<FloodRequest> flood;
    for (int i = 0; i < connections; ++i) {
        std::string steps;
        for (int step = 0; step < kSteps; ++step) {
            steps += fmt::format("-x{:03X}F-", random() % 0x1000);
            for (int corner = 0; corner < 4; ++corner) steps += fmt::format("{:04X}", random() % 0x10000);
        }
        flood.push_back({floodAddress(i % addresses, addresses),
                         {.target = fmt::format("/php_c/avagen.php?steps={}&size={}", steps, kSize)}});
    }
    return flood;
}

// The chat's history made as long as it can be, then a batch for each player of as many requests to join
// the chat as a batch may hold, each player from an address of its own.
inline std::vector<FloodRequest> presenceFlood(const ApiClient& talker,
                                               const std::vector<ApiClient>& players) {
    constexpr int kHistory = 30;
    constexpr int kCommands = 100;
    const std::string line =
        toJson(Value::record({{"text", std::string(1000, 'z')}, {"flags", std::string(2000, 'f')}}));
    for (int i = 0; i < kHistory; ++i) talker.realtime("chat_msg", line);
    std::vector<FloodRequest> flood;
    for (std::size_t i = 0; i < players.size(); ++i) {
        Request batch = players[i].realtimeRequest("chat_user");
        const Value commands = Value::list();
        for (int command = 0; command < kCommands; ++command) commands.push(json(batch.body)[0]);
        batch.body = toJson(commands);
        flood.push_back({floodAddress(static_cast<int>(i), static_cast<int>(players.size())), batch});
    }
    return flood;
}

// Fills a player's props with as many quotes as the server keeps, which JSON escapes, since those cost the
// most to read and write for their bytes.
inline void hoard(const ApiClient& player) {
    constexpr int kMaxChunks = 40;
    constexpr std::size_t kChunkBytes = 50'000;
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        const Value props = Value::record({{fmt::format("pad{}", chunk), std::string(kChunkBytes, '"')}});
        if (!player.call("user_set", Value::record({{"props", props}}))["error_code"].isNil()) break;
    }
}

// `count` players of the server, named `prefix` and their number, each logged in.
inline std::vector<ApiClient> joinMany(const LiveServer& server, std::string_view prefix, int count) {
    std::vector<ApiClient> players;
    for (int i = 0; i < count; ++i) players.push_back(server.join(fmt::format("{}{}", prefix, i)));
    return players;
}

// The uids of `count` players of the server, logged in, whose props each hold as much as the server keeps.
inline Value joinHoarders(const LiveServer& server, int count) {
    const Value uids = Value::list();
    for (const ApiClient& hoarder : joinMany(server, "hoarder", count)) {
        hoard(hoarder);
        uids.push(hoarder.uid);
    }
    return uids;
}

// A batch for each player, each from an address of its own, that asks for the records of all the hoarders
// `times` times: the first command reads as much as a batch may.
inline std::vector<FloodRequest> recordsFlood(const std::vector<ApiClient>& players, const Value& hoarders,
                                              std::size_t times = 2) {
    const std::vector<ApiClient::Command> commands(times, {"users_get", Value::record({{"uids", hoarders}})});
    std::vector<FloodRequest> flood;
    for (std::size_t i = 0; i < players.size(); ++i) {
        flood.push_back(
            {floodAddress(static_cast<int>(i), static_cast<int>(players.size())),
             {.is_post = true, .target = "/api/batch/", .body = players[i].batchForm(commands).encode()}});
    }
    return flood;
}

// Sends the whole flood, times `bystander` meanwhile, and then waits for every answer of the flood, so that
// the server is idle again.
inline double waitBehindFloodMs(int port, const std::vector<FloodRequest>& flood,
                                const std::function<void()>& bystander) {
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (const auto& [from, request] : flood) {
        connections.push_back(std::make_unique<RawConnection>(port, requestBytes(port, request),
                                                              RawOptions{.from = from.c_str()}));
    }
    const auto start = std::chrono::steady_clock::now();
    bystander();
    const std::chrono::duration<double, std::milli> waited = std::chrono::steady_clock::now() - start;
    for (const auto& connection : connections) connection->readToEnd();
    return waited.count();
}

// The middle of a few rounds, since the machine may be busy with something else for a moment.
inline double medianWaitBehindFloodsMs(int port, int rounds,
                                       const std::function<std::vector<FloodRequest>(int round)>& flood,
                                       const std::function<void()>& bystander) {
    std::vector<double> waits;
    for (int round = 0; round < rounds; ++round)
        waits.push_back(waitBehindFloodMs(port, flood(round), bystander));
    std::ranges::sort(waits);
    return waits[waits.size() / 2];
}

}  // namespace apsis::server
