// The local server on a free port, made predictable: nobody acts unasked, and a battle waits for two players
// and for their moves. Its arguments are the time in milliseconds, then the id and the name of each veteran.
// It prints its address.
#include <iostream>

#include "base/json.h"
#include "core/settings.h"
#include "server/shell/listener.h"
#include "support/game_driver.h"
#include "web/programs/running_clock.h"

int main(int count, char** arguments) {
    using namespace apsis;
    if (count < 2) return EXIT_FAILURE;
    static RunningClock clock(arguments[1]);
    applySettingsFile(APSIS_CONTENT_DIR "/embedded/settings.json");
    server::Options options = LocalServer::quietOptions();
    options.content_folder = APSIS_CONTENT_DIR;
    options.report = [](const std::string& line) { std::cerr << line << '\n'; };
    // Every page that a test opens afresh is a new player's, and all of them come from this machine.
    options.new_players_per_hour = 10000;
    options.config.set("srv_battle_staging", parseJson(R"({"fields": ["firing_range"], "seed": 1, "seats": 2,
        "shuffle": false, "wait_sec": 600, "turnsec": 600, "bonuses": 0, "crystals": 0})"));

    server::Listener listener("127.0.0.1", 0);
    server::Service service(options);
    service.edit([](server::World& world) { world.every(0, [](server::World&) { clock.catchUp(); }); });
    // Whoever has once invited friends is not asked to again.
    const Value props = Value::record({{"frns_invits", 1}});
    for (int at = 2; at + 1 < count; at += 2)
        service.preparePlayer(arguments[at], veteran({.name = arguments[at + 1], .props = props}));

    std::cout << "http://" << listener.authority() << "/" << std::endl;
    listener.run(service);
}
