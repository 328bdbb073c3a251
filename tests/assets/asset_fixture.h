// A game without screens on virtual time, with a scripted asset server and an installation of its own.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "assets/game_packs.h"
#include "base/json.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/image_codec.h"
#include "support/core_environment.h"

namespace apsis {

// The asset manager lives as long as the process, so each test needs a process of its own.
class AssetFixture : public testing::Test, public CoreEnvironment {
protected:
    // Builds the machine on the test's own folder and points the asset manager at a server that
    // answers 404 for whatever serve() has not set up. The bundle starts with an empty index,
    // which embed() replaces.
    explicit AssetFixture(bool real_network = false)
        : machine({.installation = installation, .real_network = real_network}) {
        zunConfigs::MODULES.zunAssetMan.url_base = url("/");
        machine.bundle().put("index.json", "{}");
        machine.http().sent.connect([this](const HttpRequest& request) { requests.push_back(request.url); });
        machine.http().route(url("/"), [](const HttpRequest&) { return HttpResponse::answer(404, ""); });
    }
    ~AssetFixture() override { std::filesystem::remove_all(installation); }

    static std::string url(std::string_view path) { return "http://assets.test" + std::string(path); }

    static std::string png(int width, int height) {
        Pixels pixels(width, height);
        std::fill(pixels.rgba.begin(), pixels.rgba.end(), 255);
        return *encodePng(pixels);
    }

    // Answers with the body once delay_ms of virtual time has passed, so frames have to run for it
    // to arrive. Body and reply are captured by copy because they are used after this call has
    // returned.
    void serve(std::string_view path, const std::string& body, double delay_ms = 0) {
        machine.http().routeDeferred(url(path), [=](const HttpRequest&, const HeadlessHttp::Reply& reply) {
            zunFunctor::delayCall(delay_ms, [=] { reply(HttpResponse::answer(200, body)); });
        });
    }

    // Makes these the embedded files, and registers the game's packs.
    void embed(const std::map<std::string, std::string>& files) {
        const Value index = Value::record();
        for (const auto& [file, content] : files) {
            // The key is the name up to its first dot, so star.png is indexed as star. Files that
            // share this part would share one entry.
            index.set(file.substr(0, file.find('.')), file);
            machine.bundle().put(file, content);
        }
        machine.bundle().put("index.json", toJson(index));
        addGameRespacks();
    }

    // Gives the file's address.
    std::string install(std::string_view path, const std::string& content) const {
        const std::filesystem::path file = installation / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return fileUrlOf(file);
    }

    // The clock moves first and the platform is polled before the delayed calls run, so these
    // already see the new time and what the poll brought in.
    void frame() {
        clock.advanceOneTick();
        machine.poll();
        zunFunctor::runFrame();
    }

    // Rounds up to whole frames: at 60 ticks a second, 100 ms make 6 frames and 1 ms still makes
    // one.
    void run(double ms) {
        for (int ticks = 0; ticks < ms * kTicksPerSecond / kMsPerSecond; ++ticks) frame();
    }

    // Has to stay declared before the machine, whose initializer reads it. The process number
    // keeps test processes that run side by side out of each other's folders.
    const std::filesystem::path installation =
        std::filesystem::temp_directory_path() / ("apsis-assets-" + std::to_string(getpid()));
    HeadlessPlatform machine;
    std::vector<std::string> requests;
};

}  // namespace apsis
