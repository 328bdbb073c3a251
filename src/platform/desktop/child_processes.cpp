/*
 * Starts programs with `posix_spawnp` and looks after them from `pump`, which never blocks. A
 * program with an exit handler gets a pipe as its standard output; `pump` gathers what it writes
 * and posts the handler to the queue once it has ended. One without a handler is merely reaped.
 */
#include "platform/desktop/child_processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

#include <fmt/format.h>

namespace apsis {
namespace {

constexpr int kNoPipe = -1;

// Gives 0 or an error number.
int spawn(std::vector<std::string>& command, int output_pipe, pid_t& pid) {
    std::vector<char*> arguments;
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Must come before the closing of descriptors below, which also closes the pipe's original
    // number. The copy made here loses the close-on-exec flag and so survives.
    if (output_pipe != kNoPipe) posix_spawn_file_actions_adddup2(&actions, output_pipe, STDOUT_FILENO);
    // A browser that inherited our sockets would keep them open after the game has ended.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    const int error = posix_spawnp(&pid, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

}  // namespace

// An entry leaves the list once `waitpid` has reaped it, so a pid found here cannot have passed to
// another process.
ChildProcesses::~ChildProcesses() {
    for (const Child& child : children_) {
        if (child.output_pipe == kNoPipe) continue;
        kill(child.pid, SIGTERM);
        close(child.output_pipe);
    }
}

Expected<void> ChildProcesses::start(std::vector<std::string> command, ExitHandler on_exit) {
    std::array<int, 2> ends{kNoPipe, kNoPipe};
    if (on_exit && pipe2(ends.data(), O_CLOEXEC) != 0) return Failure{std::strerror(errno)};
    const auto [reader, writer] = ends;

    pid_t pid = 0;
    const int error = spawn(command, writer, pid);
    if (on_exit) {
        close(writer);
        if (error) {
            close(reader);
        } else {
            // Lets `collectOutput` return when the pipe is empty. The child's own end still
            // blocks.
            fcntl(reader, F_SETFL, O_NONBLOCK);
        }
    }
    if (error) return Failure{fmt::format("cannot run {}: {}", command[0], std::strerror(error))};
    children_.push_back({pid, reader, std::move(on_exit)});
    return {};
}

void ChildProcesses::pump() {
    std::erase_if(children_, [this](Child& child) {
        int status = 0;
        // Asked before the output is read: whatever an ended child wrote is then already in the
        // pipe, and the last read misses none of it.
        const bool ended = waitpid(child.pid, &status, WNOHANG) != 0;
        if (child.output_pipe == kNoPipe) return ended;
        collectOutput(child);
        if (!ended) return false;

        close(child.output_pipe);
        const int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Takes a copy of the child, since the entry is erased before the queue delivers.
        queue_.post([child, exit_code] { child.on_exit(exit_code, child.output); });
        return true;
    });
}

void ChildProcesses::collectOutput(Child& child) {
    std::array<char, 4096> buffer;
    for (ssize_t size; (size = read(child.output_pipe, buffer.data(), buffer.size())) > 0;) {
        child.output.append(buffer.data(), static_cast<std::size_t>(size));
    }
}

}  // namespace apsis
