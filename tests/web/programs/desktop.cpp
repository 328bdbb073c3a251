// The desktop client with real sockets, in real time, and without a window. Its arguments are the time in
// milliseconds, the server's address and the player's id. It answers each line of JSON on its input with one,
// until the input ends.
#include <poll.h>
#include <unistd.h>

#include <iostream>

#include "app/application.h"
#include "base/clock.h"
#include "base/json.h"
#include "core/base64.h"
#include "core/settings.h"
#include "platform/headless/headless_platform.h"
#include "platform/image_codec.h"
#include "web/probe/probe.h"
#include "web/programs/running_clock.h"

namespace apsis {
namespace {

constexpr int kTickMs = 1000 / kTicksPerSecond;

// The test waits for each answer, so the stream never holds a second line that this would miss.
bool commandArrives() {
    pollfd input = {.fd = STDIN_FILENO, .events = POLLIN};
    return poll(&input, 1, kTickMs) > 0;
}

Value obey(const Value& command, HeadlessInput& input, const Probe& probe) {
    if (command.has("look")) return probe.look(command["look"]);
    if (command.has("screenshot")) return zunBase64::encode(*encodePng(scene().capture()));
    if (command.has("move")) input.moveTo(command["move"]["x"].toNumber(), command["move"]["y"].toNumber());
    if (command.has("click")) input.click(command["click"]["x"].toNumber(), command["click"]["y"].toNumber());
    if (command.has("type")) input.type(command["type"].text());
    if (command.has("key")) input.tapKey(static_cast<Key>(command["key"].toInt()));
    return true;
}

void play(RunningClock& clock, const std::string& server_url, const std::string& uid) {
    HeadlessPlatform platform({.arguments = {"-user=" + uid}, .gl = true, .real_network = true});
    loadSettings(platform.bundle());
    settings().server_url = server_url;
    Probe probe;
    Application application;

    for (std::string line;;) {
        clock.catchUp();
        application.tick();
        probe.watch();
        if (!commandArrives()) continue;
        if (!std::getline(std::cin, line)) return;
        std::cout << toJson(obey(parseJson(line), platform.input(), probe)) << std::endl;
    }
}

}  // namespace
}  // namespace apsis

int main(int count, char** arguments) {
    if (count != 4) return EXIT_FAILURE;
    apsis::RunningClock clock(arguments[1]);
    apsis::play(clock, arguments[2], arguments[3]);
}
