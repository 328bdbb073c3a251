// The order in which the loop serves requests. The service has one thread, so a request waits for all
// those served before it. Requests wait in a line for each address, and the lines take turns, one request
// at a time, by the time that each address has had of the loop: the next request is the one that would be
// done first if each cost what its address's last one did, counting from where its address's share of the
// loop has got to. So a client that sends many dear requests at once waits for its own, and a player who
// asks little is served after the one request in hand. Between two requests the loop goes round a few times
// without serving any, so that a request that has come meanwhile is read to its end and takes its place in
// line: each step of reading it waits for one time round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace apsis::server {

class Turns {
public:
    using Serve = std::function<void()>;
    using Clock = std::function<double()>;  // Milliseconds.

    // `post` has a function run later on the loop, after what is ready to run now.
    explicit Turns(std::function<void(Serve)> post, Clock clock = steadyMs)
        : post_(std::move(post)), clock_(std::move(clock)) {}
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    void take(const std::string& address, Serve serve);

private:
    struct Waiting {
        Serve serve;
        std::uint64_t number;  // In the order of coming.
    };
    // An address's requests, and the loop's time up to which it has been served: each request that it is
    // served starts at the later of that and the time of the request in hand, and adds what it took.
    struct Line {
        std::deque<Waiting> waiting;
        double served_until = 0;
        std::optional<double> last_cost;  // Nothing before its first.
        std::uint64_t last_turn = 0;      // 0 before its first.
    };
    using Lines = std::map<std::string, Line, std::less<>>;

    // Enough for a connection just taken to read its header and body.
    static constexpr int kPassesBetweenRequests = 4;
    // Addresses whose costs are remembered while they ask for nothing, so that a player who asks little
    // still goes first next time.
    static constexpr std::size_t kRememberedAddresses = 4096;

    static double steadyMs();
    void serveAfterPasses(int passes);
    void serveNext();
    // Of the lines with requests, the one whose next request would end first; of those that would end
    // together, the one served least lately, and then the one whose request came first. An address that has
    // not been served yet is taken to ask for as much as the dearest of the others.
    Lines::iterator next();
    // Of the lines with nothing waiting that are no longer ahead of the others, when too many are kept.
    void forgetIdle();

    std::function<void(Serve)> post_;
    Clock clock_;
    Lines lines_;     // With requests waiting, or remembered.
    double now_ = 0;  // The start of the request in hand, in the loop's time as the lines count it.
    std::uint64_t comings_ = 0;
    std::uint64_t turns_ = 0;
    bool is_posted_ = false;
};

}  // namespace apsis::server
