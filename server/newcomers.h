// How fast one address may make new players. A player costs nothing to make, so without this bound the
// shares that are kept per sender, of a message board or a mailbox, would hold one person's many players.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace apsis::server {

// What one party holds of the network: an IPv4 address, or the /64 of an IPv6 one, which a single host is
// given whole, or the whole loopback network, of which any program of this machine takes any address. An
// IPv4 address written as IPv6 is the IPv4 one.
std::string networkOf(std::string_view peer);
// The /48 of an IPv6 address ("2001:db8:1::/48"), a site's, of which one party may hold all the /64s; empty
// for any other.
std::string siteOf(std::string_view peer);

class Newcomers {
public:
    // As many networks as are remembered at once. Beyond them, an address that has not made a player
    // lately makes none until one of those is forgotten. An IPv6 address is counted in its /64 and in its
    // /48, whose share is no larger, so that one site cannot fill them.
    static constexpr std::size_t kMaxAddresses = 4096;

    // Up to `per_hour` at once, and then one each hour's `per_hour`th part.
    explicit Newcomers(int per_hour) : per_hour_(per_hour) {}

    // Whether one more may come from that address now, which is counted if so.
    bool admit(std::string_view peer, std::int64_t now_ms);
    std::size_t rememberedAddresses() const { return ready_at_.size(); }

private:
    void forgetReady(std::int64_t now_ms);

    int per_hour_;
    // When each address may make all of its share again. One that may do so is forgotten.
    std::map<std::string, std::int64_t, std::less<>> ready_at_;
};

}  // namespace apsis::server
