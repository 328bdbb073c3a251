// The service on a virtual clock, with the built content and a database in memory.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/clock.h"
#include "core/settings.h"
#include "server/api_client.h"
#include "server/service.h"

namespace apsis::server {

class ServiceTest : public testing::Test {
protected:
    explicit ServiceTest(Options options = {.simulated_players = false})
        : service(completed(std::move(options))) {}

    Response send(const Request& request) {
        const auto answer = std::make_shared<std::optional<Response>>();
        service.handle(request, [answer](Response response) { *answer = std::move(response); });
        while (!*answer) pass(10, 10);
        return **answer;
    }
    Response get(const std::string& target) { return send({.target = target}); }

    ApiClient stranger(const std::string& uid) { return {std::bind_front(&ServiceTest::send, this), uid}; }
    ApiClient join(const std::string& uid, const PlayerSetup& setup = {}) {
        service.preparePlayer(uid, setup);
        ApiClient client = stranger(uid);
        client.logIn();
        return client;
    }
    std::shared_ptr<Inbox> listen(const ApiClient& client) {
        const auto inbox = std::make_shared<Inbox>();
        EXPECT_TRUE(service.subscribe({.target = client.subscription()}, inbox));
        return inbox;
    }

    void pass(std::int64_t ms, std::int64_t step_ms = kMsPerSecond) {
        for (; ms > 0; ms -= step_ms) {
            clock.advance(static_cast<double>(step_ms));
            service.tick();
        }
    }
    void passDays(int days) { pass(days * kMsPerDay, kMsPerDay); }

    ManualClock clock;
    Service service;

private:
    static Options completed(Options options) {
        applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
        options.content_folder = APSIS_CONTENT_DIR;
        options.report = [](const std::string& line) { ADD_FAILURE() << line; };
        return options;
    }
};

// The service of the built content on the database file at `path`, made anew at each call as a restart would.
inline std::unique_ptr<Service> serviceOnFile(const std::string& path) {
    applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
    return std::make_unique<Service>(
        Options{.content_folder = APSIS_CONTENT_DIR, .database = path, .simulated_players = false});
}

}  // namespace apsis::server
