// The order in which the loop serves requests. The service has one thread, so a request waits for all
// those served before it. Requests wait in a line for each address, and the lines take turns, one request
// each: a client that sends many at once waits for its own, and nobody else does. Between two requests the
// loop reads what has come meanwhile.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace apsis::server {

class Turns {
public:
    using Serve = std::function<void()>;

    // `post` has a function run later on the loop, after what is ready to run now.
    explicit Turns(std::function<void(Serve)> post) : post_(std::move(post)) {}
    Turns(const Turns&) = delete;
    Turns& operator=(const Turns&) = delete;

    void take(const std::string& address, Serve serve);

private:
    void serveNext();

    std::function<void(Serve)> post_;
    std::map<std::string, std::deque<Serve>, std::less<>> lines_;  // Only addresses with requests waiting.
    std::string last_served_;
    bool is_posted_ = false;
};

}  // namespace apsis::server
