// Runs other programs without a shell and without waiting for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/delivery_queue.h"
#include "platform/expected.h"

namespace apsis {

class ChildProcesses {
public:
    using ExitHandler = std::function<void(int exit_code, const std::string& output)>;

    explicit ChildProcesses(DeliveryQueue& queue) : queue_(queue) {}
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;
    ~ChildProcesses();

    // A program with an `on_exit` works for the game and is ended with it; any other is on its own.
    Expected<void> start(std::vector<std::string> command, ExitHandler on_exit = {});
    void pump();

private:
    struct Child {
        int pid;
        int output_pipe;
        ExitHandler on_exit;
        std::string output = {};
    };

    static void collectOutput(Child& child);

    DeliveryQueue& queue_;
    std::vector<Child> children_;
};

}  // namespace apsis
