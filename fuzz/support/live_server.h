// The service with one player logged in and listening. It is too slow to start for every input, so a finding
// may depend on the inputs just before it.
#pragma once

#include <memory>

#include "base/clock.h"
#include "core/settings.h"
#include "server/api_client.h"
#include "server/service.h"
#include "target.h"

namespace apsis::server {

class LiveServer {
public:
    struct Listener : Subscriber {
        void push(const Pushed& text) override { latest = *text; }
        std::string latest;
    };

    LiveServer() : service(options()), player(std::bind_front(&LiveServer::send, this), "ann") {
        service.preparePlayer(player.uid, {});
        player.logIn();
        insist(service.subscribe({.target = player.subscription()}, listener), "the player cannot listen");
    }

    Response send(const Request& request) {
        std::optional<Response> answer;
        service.handle(request, [&](Response response) { answer = std::move(response); });
        while (!answer) passSecond();
        return *answer;
    }

    void passSecond() {
        clock.advance(kMsPerSecond);
        service.tick();
    }

    ManualClock clock;
    Service service;
    ApiClient player;
    const std::shared_ptr<Listener> listener = std::make_shared<Listener>();

private:
    static Options options() {
        applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        return {.content_folder = APSIS_CONTENT_DIR,
                .report = [](const std::string& line) { insist(false, "the server's own fault: " + line); },
                .simulated_initiative = false};
    }
};

// A record that stays within the depth of JSON when a command is wrapped around it.
inline std::optional<Value> commandData(const std::string& text) {
    if (!tryParseJson("[[" + text + "]]")) return std::nullopt;
    const std::optional<Value> data = tryParseJson(text);
    return data && data->isRecord() ? data : std::nullopt;
}

}  // namespace apsis::server
