/*
 * Runs other programs for the bench and reads what they cost from /proc. A Child is forked and
 * executed in its constructor, can be asked for CPU time and resident memory while it runs, and is
 * stopped and reaped in its destructor. Shell output and port probes are separate helpers that
 * keep no state.
 */
#include "support/idle/programs.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/idle/unreached.h"
#include "support/measure.h"

namespace apsis::idle {
namespace {

using namespace std::chrono_literals;

sockaddr_in loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// User and system time in a stat file of /proc: of a process, or of one of its threads.
double cpuSecondsIn(const std::filesystem::path& stat_file) {
    std::ifstream stat(stat_file);
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    if (text.empty()) return 0;
    // The name in brackets may itself hold blanks and brackets, so fields are counted from the
    // last bracket. Two characters on, the first field read is the state.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double user = 0;
    double system = 0;
    // After the name: state is the 3rd field, utime the 14th and stime the 15th.
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) user = std::stod(field);
        if (index == 15) system = std::stod(field);
    }
    // The file counts in clock ticks: 250 ticks at 100 a second are 2.5 seconds.
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

Child::Child(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
             int keep_fd) {
    // The bench returns at the next line; everything after that runs in the new process, which
    // leaves by execvp or _exit and never returns to the caller.
    pid_ = fork();
    if (pid_ != 0) return;
    // A bench that is stopped takes its programs with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    if (!std::getenv("APSIS_BENCH_VERBOSE")) dup2(quiet, STDERR_FILENO);
    // This closes `quiet` too, whose duplicates live on as the standard streams. The default
    // `keep_fd` of -1 matches nothing.
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keep_fd) close(fd);
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails. _exit skips the exit handlers and unflushed output copied
    // from the bench.
    _exit(127);
}

Child::~Child() {
    kill(pid_, SIGTERM);
    // Leaves up to 50 × 100 ms, five seconds, for an orderly end before SIGKILL.
    for (int tries = 0; tries < 50 && !hasEnded(); ++tries) std::this_thread::sleep_for(100ms);
    if (!hasEnded()) kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool Child::hasEnded() const {
    // The first waitpid after the end reaps the process; on later calls waitpid fails and the
    // signal 0 probe answers instead. The probe alone would not do, since an unreaped process
    // still accepts signals.
    return waitpid(pid_, nullptr, WNOHANG) == pid_ || kill(pid_, 0) != 0;
}

double Child::cpuSeconds() const {
    return cpuSecondsIn("/proc/" + std::to_string(pid_) + "/stat");
}

double Child::residentMib() const {
    return bench::residentMib(std::to_string(pid_));
}

double Child::cpuSecondsBesides(std::string_view others) const {
    namespace fs = std::filesystem;
    std::error_code error;
    double seconds = 0;
    for (const fs::directory_entry& thread :
         fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
        std::ifstream name_file(thread.path() / "comm");
        std::string name;
        std::getline(name_file, name);
        // A thread that ends during the scan adds nothing, as an unreadable stat counts as 0.
        if (!name.starts_with(others)) seconds += cpuSecondsIn(thread.path() / "stat");
    }
    return seconds;
}

std::string runText(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
    return out;
}

bool tryPort(int port, int (*act)(int, const sockaddr*, socklen_t)) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    const bool done = act(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // The socket goes whatever the outcome, so a successful bind does not reserve the port.
    close(fd);
    return done;
}

int freePort() {
    for (int port = 18470; port < 18570; ++port) {
        if (tryPort(port, &bind)) return port;
    }
    giveUp("no free port");
}

}  // namespace apsis::idle
