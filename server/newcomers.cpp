#include "server/newcomers.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

#include "base/clock.h"
#include "server/peer_block.h"

namespace apsis::server {
namespace {

constexpr std::array<unsigned char, 16> kLoopback6 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr unsigned char kLoopback4 = 127;
// Every program of the server's own machine may take any address of its loopback network.
constexpr char kLoopbackNetwork[] = "127.0.0.0/8";

}  // namespace

std::string networkOf(std::string_view peer) {
    std::string block = peerBlock(peer);
    std::array<unsigned char, 16> address{};
    if (inet_pton(AF_INET, block.c_str(), address.data()) == 1 && address[0] == kLoopback4)
        return kLoopbackNetwork;
    const std::string text(peer.substr(0, peer.find('%')));
    if (inet_pton(AF_INET6, text.c_str(), address.data()) == 1 && address == kLoopback6)
        return kLoopbackNetwork;
    return block;
}

bool Newcomers::admit(std::string_view peer, std::int64_t now_ms) {
    if (per_hour_ <= 0) return false;
    const std::int64_t interval_ms = kMsPerHour / per_hour_;
    const std::string network = networkOf(peer);
    auto found = ready_at_.find(network);
    if (found == ready_at_.end()) {
        if (ready_at_.size() >= kMaxAddresses) forgetReady(now_ms);
        if (ready_at_.size() >= kMaxAddresses) return false;
        found = ready_at_.emplace(network, now_ms).first;
    }
    const std::int64_t ready_at = std::max(found->second, now_ms);
    if (ready_at + interval_ms - now_ms > kMsPerHour) return false;
    found->second = ready_at + interval_ms;
    return true;
}

void Newcomers::forgetReady(std::int64_t now_ms) {
    std::erase_if(ready_at_, [&](const auto& entry) { return entry.second <= now_ms; });
}

}  // namespace apsis::server
