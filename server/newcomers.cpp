/*
 * Limits how many players a network may make by keeping, for each, the moment when its whole share
 * is free again. admit reduces a peer to its network and, for IPv6, its site, checks both, and
 * only then moves their moments on. Moments that have passed are dropped when the table runs short
 * of room.
 */
#include "server/newcomers.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <vector>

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
    // The peer itself is looked at here, since peerBlock has already turned "::1" into "::/64".
    const std::string text(peer.substr(0, peer.find('%')));
    if (inet_pton(AF_INET6, text.c_str(), address.data()) == 1 && address == kLoopback6)
        return kLoopbackNetwork;
    return block;
}

std::string siteOf(std::string_view peer) {
    constexpr std::size_t kSiteBytes = 6;
    const std::string network = networkOf(peer);
    in6_addr address{};
    if (!network.ends_with("/64") ||
        inet_pton(AF_INET6, network.substr(0, network.find('/')).c_str(), &address) != 1)
        return {};
    // Six bytes are kept: "2001:db8:1:2::/64" becomes "2001:db8:1::/48".
    return ipv6Prefix(address, kSiteBytes);
}

bool Newcomers::admit(std::string_view peer, std::int64_t now_ms) {
    if (per_hour_ <= 0) return false;
    const std::int64_t interval_ms = kMsPerHour / per_hour_;
    std::vector<std::string> counted = {networkOf(peer)};
    if (std::string site = siteOf(peer); !site.empty()) counted.push_back(std::move(site));

    const auto ready_at = [&](const std::string& network) {
        const auto found = ready_at_.find(network);
        return std::max(found == ready_at_.end() ? now_ms : found->second, now_ms);
    };
    std::size_t unknown = 0;
    for (const std::string& network : counted) {
        // With 4 an hour, each player adds 15 minutes. Four at once bring the moment to 60 minutes
        // ahead; a fifth would make it 75 and is refused until 15 minutes have gone by. Nothing is
        // written in this loop, so a refusal by the site costs the /64 nothing.
        if (ready_at(network) + interval_ms - now_ms > kMsPerHour) return false;
        unknown += ready_at_.contains(network) ? 0 : 1;
    }
    if (ready_at_.size() + unknown > kMaxAddresses) forgetReady(now_ms);
    if (ready_at_.size() + unknown > kMaxAddresses) return false;
    for (const std::string& network : counted) ready_at_[network] = ready_at(network) + interval_ms;
    return true;
}

void Newcomers::forgetReady(std::int64_t now_ms) {
    std::erase_if(ready_at_, [&](const auto& entry) { return entry.second <= now_ms; });
}

}  // namespace apsis::server
