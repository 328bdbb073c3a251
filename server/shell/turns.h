// The order in which the loop serves requests. The service has one thread, so a request waits for all
// those served before it. Requests wait in a line for each address, and the lines take turns, one request
// at a time, by what each address has lately cost the loop (server/spending.h): the time spent serving it,
// and the bytes of its answers. So a client that sends many dear requests at once waits for its own, a
// player who asks little is served after the one request in hand, and an address that has cost nothing yet
// waits behind those that have cost less than the dearest, however cheap its first request was. Between
// two requests the loop goes round a few times without serving any, so that a request that has come
// meanwhile is read to its end and takes its place in line: each step of reading it waits for one time
// round.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "server/spending.h"

namespace apsis::server {

class Turns {
public:
    using Serve = std::function<void()>;
    using Clock = std::function<double()>;  // Milliseconds.

    // The loop's time that sending an answer's bytes is counted as.
    static constexpr double kBytesPerMs = 64 << 10;

    // `post` has a function run later on the loop, after what is ready to run now.
    explicit Turns(std::function<void(Serve)> post, Clock clock = Spending::steadyMs)
        : post_(std::move(post)), clock_(std::move(clock)) {}
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    void take(const std::string& address, Serve serve);
    // The address has been given an answer of so many bytes to send.
    void chargeAnswer(const std::string& address, std::size_t bytes);

private:
    struct Waiting {
        Serve serve;
        std::uint64_t number;  // In the order of coming and serving.
    };
    using Lines = std::map<std::string, std::deque<Waiting>, std::less<>>;

    // Enough for a connection just taken to read its header and body.
    static constexpr int kPassesBetweenRequests = 4;

    void serveAfterPasses(int passes);
    // The first request of the line whose address has cost least; of those that have cost the same, the
    // one served least lately, a newcomer counting as served when its request came.
    void serveNext();

    std::function<void(Serve)> post_;
    Clock clock_;
    Lines lines_;  // Only those with requests waiting.
    Spending spending_;
    std::uint64_t comings_ = 0;
    bool is_posted_ = false;
};

}  // namespace apsis::server
