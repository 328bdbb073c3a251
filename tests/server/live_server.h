// The real program on a database of its own, and players who sign their requests with its secrets and
// speak to it over plain connections.
#pragma once

#include "core/settings.h"
#include "server/api_client.h"
#include "server/secrets.h"
#include "server/server_process.h"
#include "support/temp_folder.h"

namespace apsis::server {

// The address sanitizer holds back what is freed, so the memory of a server built with it tells nothing of
// what the server keeps.
#if __has_feature(address_sanitizer)
constexpr bool kResidentMemoryTells = false;
#else
constexpr bool kResidentMemoryTells = true;
#endif

class LiveServer {
public:
    // Another build of the program may be measured beside this one's, and other content served.
    explicit LiveServer(const std::string& program = kServerProgram,
                        const std::string& content = APSIS_CONTENT_DIR)
        : process(std::in_place, database, "0", program, content) {
        applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        loadSecrets(database);
    }

    // Logged in from `from`, an address of the loopback network, which its requests come from.
    ApiClient join(const std::string& uid, const std::string& from = "127.0.0.1") const {
        ApiClient client(
            [port = process->port, from](const Request& request) {
                return exchange(port, request, {.from = from.c_str()});
            },
            uid);
        client.logIn();
        return client;
    }

    int port() const { return process->port; }

    // What the server counts that it holds for its clients: its sockets, their unsent bytes and the pushed
    // messages that those keep, the answers being written and the bodies still coming. A debug build tells.
    Value held() const { return json(exchange(port(), {.target = "/debug/held"}).body); }
    // Moves the server's clock for what clients may take of it forward, as if that much time had passed.
    void skip(std::int64_t ms) const { exchange(port(), {.target = "/debug/skip?ms=" + std::to_string(ms)}); }
    // Asks until `holds` is true of what the server holds, for as many times as it may take the server to
    // see that connections have closed.
    bool heldUntil(const std::function<bool(const Value&)>& holds) const {
        constexpr int kAskings = 200;
        for (int i = 0; i < kAskings; ++i) {
            if (holds(held())) return true;
        }
        return false;
    }

    // What it holds in memory now.
    std::size_t residentBytes() const {
        std::size_t kilobytes = 0;
        FILE* status = std::fopen(("/proc/" + std::to_string(process->pid()) + "/status").c_str(), "r");
        for (char line[256]; status && std::fgets(line, sizeof line, status);) {
            if (std::sscanf(line, "VmRSS: %zu kB", &kilobytes) == 1) break;
        }
        if (status) std::fclose(status);
        return kilobytes << 10;
    }

    TempFolder folder;
    std::string database = folder / "records" / "server.db";
    std::optional<ServerProcess> process;
};

}  // namespace apsis::server
