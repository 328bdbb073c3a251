// What the station's scenarios share.
#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "core/i18n.h"
#include "core/settings.h"
#include "game/story/comix_toc.h"
#include "support/city_steps.h"

namespace apsis {

// A veteran who has finished exactly these talks, in this order.
inline server::PlayerSetup readerOf(const std::vector<std::string>& talks, server::PlayerSetup more = {}) {
    const Value read_list = Value::list();
    for (auto talk = talks.rbegin(); talk != talks.rend(); ++talk) {
        read_list.push(Value::list({*talk, 0, Value::record()}));
    }
    server::PlayerSetup setup = veteran(std::move(more));
    setup.props.set("quest_comix2", read_list);
    return setup;
}

// Lays one more index part over the game's story. Call it before the login.
inline void amendStory(GameDriver& game, const std::string& json) {
    constexpr char kPath[] = "/story/amendment.json";
    auto& config = game.server().service().config();
    const Value parts = config["vn_compaunds"].shallowCopy();
    parts.push(kPath);
    config.set("vn_compaunds", parts);
    game.platform().http().route(settings().address(kPath),
                                 [json](const HttpRequest&) { return HttpResponse::answer(200, json); });
}

inline void waitForOpenShutters(GameDriver& game) {
    game.waitUntil("the shutters are open",
                   [] { return !Shutters::isStvorkiActive() && !ComixTOC::isScreenplayPreloading(); });
}

inline void enterStation(GameDriver& game) {
    game.logIn();
    game.waitForScreen(Constants::UISTATE_MAINSTATION);
    waitForOpenShutters(game);
}

// Turns phrases until a button reads so, and taps it. `look` runs at every phrase.
inline void readOnAndTap(GameDriver& game, const std::string& button,
                         const std::function<void()>& look = {}) {
    constexpr int kLongestRun = 60;
    for (int turned = 0; turned < kLongestRun; ++turned) {
        game.wait(100);
        waitForOpenShutters(game);
        if (look) look();
        if (game.sees(byText(button))) break;
        game.pressKey(Key::kSpace);
    }
    game.tap(byText(button));
}

}  // namespace apsis
