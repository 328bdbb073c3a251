// Requests to the server. An input's first line is a request target, or else the name of a command, which is
// then sent with the session and signature that mutation would never find. The rest is the body or the data.
#include "support/live_server.h"

void apsis::fuzz(const std::string& input) {
    constexpr int kInputsPerServer = 500;
    static std::optional<server::LiveServer> live;
    static int inputs = 0;
    if (inputs++ % kInputsPerServer == 0) live.emplace();

    const std::string head = input.substr(0, input.find('\n'));
    const std::string body = input.substr(std::min(head.size() + 1, input.size()));
    if (head.starts_with('/')) {
        live->send({.is_post = !body.empty(), .target = head, .body = body});
    } else if (const std::optional<Value> data = server::commandData(body)) {
        const Form form = live->player.batchForm({{head, *data}});
        live->send({.is_post = true, .target = "/api/batch/", .body = form.encode()});
        live->player.realtime(head, body);
    }
    live->passSecond();
}
