// The programs that the idle bench starts, and the ports that they listen on.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace apsis::idle {

// A program started by the bench, which ends with it.
class Child {
public:
    // Its output goes nowhere, and its errors too unless APSIS_BENCH_VERBOSE is set; of the bench's files,
    // it inherits `keep_fd` alone.
    Child(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
          int keep_fd = -1);
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    pid_t pid() const { return pid_; }
    bool hasEnded() const;
    // User and system time of every thread so far.
    double cpuSeconds() const;
    // The same of the threads that are alive and whose names do not begin with `others`, such as a software
    // rasteriser's.
    double cpuSecondsBesides(std::string_view others) const;
    // Its memory that is resident now.
    double residentMib() const;

private:
    pid_t pid_ = -1;
};

// What a shell command prints, without the trailing blanks.
std::string runText(const std::string& command);

// Whether `act`, such as bind or connect, succeeds on a fresh socket at that port of the loopback.
bool tryPort(int port, int (*act)(int, const sockaddr*, socklen_t));
int freePort();

}  // namespace apsis::idle
