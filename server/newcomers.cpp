#include "server/newcomers.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

#include "base/clock.h"

namespace apsis::server {
namespace {

// The bytes of an IPv6 address that name its network, and the prefix of an IPv4 one written as IPv6.
constexpr std::size_t kNetworkBytes = 8;
constexpr std::array<unsigned char, 12> kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
constexpr std::array<unsigned char, 16> kLoopback6 = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
constexpr unsigned char kLoopback4 = 127;
// Every program of the server's own machine may take any address of its loopback network.
constexpr char kLoopbackNetwork[] = "127.0.0.0/8";

}  // namespace

std::string networkOf(std::string_view peer) {
    const std::string text(peer);
    std::array<unsigned char, 16> address{};
    if (inet_pton(AF_INET, text.c_str(), address.data()) == 1)
        return address[0] == kLoopback4 ? kLoopbackNetwork : text;
    if (inet_pton(AF_INET6, text.c_str(), address.data()) != 1) return text;
    if (address == kLoopback6) return kLoopbackNetwork;
    char printed[INET6_ADDRSTRLEN] = {};
    if (std::equal(kMappedPrefix.begin(), kMappedPrefix.end(), address.begin())) {
        return networkOf(inet_ntop(AF_INET, address.data() + kMappedPrefix.size(), printed, sizeof printed));
    }
    std::fill(address.begin() + kNetworkBytes, address.end(), 0);
    inet_ntop(AF_INET6, address.data(), printed, sizeof printed);
    return std::string(printed) + "/64";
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
