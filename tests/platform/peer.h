// Runs peer.js for the length of a test, and waits for what real sockets and processes bring.
#pragma once

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "platform/platform.h"

namespace apsis {

class Peer {
public:
    Peer()
        : output_(popen("NODE_PATH=/usr/share/nodejs exec node '" APSIS_SOURCE_DIR "/tests/platform/peer.js'",
                        "r")) {
        if (std::fscanf(output_, "%d %d %d", &pid_, &port_, &secure_port_) != 3) {
            throw std::runtime_error("the peer did not start");
        }
    }
    Peer(const Peer&) = delete;
    ~Peer() {
        kill(pid_, SIGTERM);
        pclose(output_);
    }

    std::string url(std::string_view scheme, std::string_view target) const {
        return fmt::format("{}://127.0.0.1:{}{}", scheme, scheme == "https" ? secure_port_ : port_, target);
    }

private:
    std::FILE* output_;
    int pid_ = 0;
    int port_ = 0;
    int secure_port_ = 0;
};

// Polls the platform until the condition holds; false when that takes absurdly long.
inline bool pollUntil(const std::function<bool()>& condition) {
    using namespace std::chrono;
    for (const auto deadline = steady_clock::now() + 30s; steady_clock::now() < deadline;) {
        platform().poll();
        if (condition()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

}  // namespace apsis
