// The real program in a child process, and plain connections to it.
#pragma once

#include <arpa/inet.h>
#include <errno.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "server/http.h"

namespace apsis::server {

inline constexpr char kServerProgram[] = APSIS_BIN_DIR "/apsis-server";

class ServerProcess {
public:
    // Returns when the server has said its first line: where it listens, or why it does not.
    explicit ServerProcess(const std::string& database, const std::string& port_option = "0",
                           const std::string& program = kServerProgram,
                           const std::string& content = APSIS_CONTENT_DIR) {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execl(program.c_str(), "apsis-server", "--port", port_option.c_str(), "--database",
                  database.c_str(), "--content", content.c_str(), "--no-simulated", nullptr);
            _exit(127);
        }
        close(ends[1]);
        for (char c; read(ends[0], &c, 1) == 1 && c != '\n';) first_line += c;
        output_ = ends[0];
        std::sscanf(first_line.c_str(), "apsis-server: listening on http://127.0.0.1:%d/", &port);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ~ServerProcess() {
        if (pid_ > 0 && !hasEnded()) end(SIGKILL);
        close(output_);
    }

    // The exit code, or -1 after a violent end. Signal 0 only waits.
    int end(int signal) {
        if (!hasEnded()) {
            kill(pid_, signal);
            waitpid(pid_, &status_, 0);
            has_ended_ = true;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

    void signal(int number) const { kill(pid_, number); }
    bool hasEnded() {
        if (!has_ended_ && waitpid(pid_, &status_, WNOHANG) == pid_) has_ended_ = true;
        return has_ended_;
    }

    pid_t pid() const { return pid_; }

    std::string first_line;
    int port = 0;

private:
    pid_t pid_ = 0;
    int status_ = 0;
    bool has_ended_ = false;
    int output_ = -1;
};

// The header fields that turn a connection into a WebSocket, and the blank line after them.
inline constexpr char kWebSocketUpgradeFields[] =
    "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";

// A request to make `target` a WebSocket, as a client on this host sends it.
inline std::string webSocketUpgrade(const std::string& target) {
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + kWebSocketUpgradeFields;
}

struct RawOptions {
    const char* from = "127.0.0.1";  // Any address of the loopback network.
    int receive_buffer = 0;          // In bytes; 0 leaves the system's.
    int read_timeout_s = 30;
};

class RawConnection {
public:
    RawConnection(int port, std::string_view bytes, const RawOptions& options = {})
        : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
        const timeval timeout{.tv_sec = options.read_timeout_s, .tv_usec = 0};
        setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        if (options.receive_buffer > 0)
            setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &options.receive_buffer,
                       sizeof options.receive_buffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        inet_pton(AF_INET, options.from, &address.sin_addr);
        bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        }
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    ~RawConnection() { close(socket_); }

    std::string readLine() const {
        std::string line;
        for (char c; read(socket_, &c, 1) == 1 && c != '\r';) line += c;
        return line;
    }

    // Everything until the server closes the connection; nothing when it does not within the timeout.
    std::optional<std::string> readToEnd() const {
        std::string all;
        char chunk[1 << 16];
        for (ssize_t count; (count = read(socket_, chunk, sizeof chunk)) != 0;) {
            if (count < 0) return errno == ECONNRESET ? std::optional(all) : std::nullopt;
            all.append(chunk, static_cast<std::size_t>(count));
        }
        return all;
    }

private:
    int socket_;
};

// A request as a plain client sends it, on a connection that it closes after the answer.
inline std::string requestBytes(int port, const Request& request) {
    std::string bytes = std::string(request.is_post ? "POST " : "GET ") + request.target +
                        " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nConnection: close\r\n";
    if (!request.content_type.empty()) bytes += "Content-Type: " + request.content_type + "\r\n";
    return bytes + "Content-Length: " + std::to_string(request.body.size()) + "\r\n\r\n" + request.body;
}

// A request on a connection of its own.
inline Response exchange(int port, const Request& request, const RawOptions& options = {}) {
    const std::string answer =
        RawConnection(port, requestBytes(port, request), options).readToEnd().value_or("");
    const std::size_t body = answer.find("\r\n\r\n");
    const int status = answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
    return {.status = static_cast<Status>(status),
            .body = body == std::string::npos ? "" : answer.substr(body + 4)};
}

}  // namespace apsis::server
