/*
 * Connects the city screen to the session and host hooks. Some hooks read or write MainCity's
 * static state, so they work without a city on stage, while starting a queued battle needs the
 * live object.
 */
#include "app/host/hooks.h"
#include "app/wiring/wiring.h"
#include "data/constants.h"
#include "game/city/main_city.h"
#include "session/hooks.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

SessionHooks::CityAssets cityAssets() {
    SessionHooks::CityAssets assets;
    MainCity::addTutrAssets(assets.urls);
    assets.image_atlas = MainCity::mainui_atlass_map().image_atlas;
    return assets;
}

// Holds one battle at most: a second call replaces the one still waiting. The name is copied into
// a string, so the caller's view need not outlive the call.
void queueAutbattle(std::string_view queue, double start_ts) {
    PendingBattle battle = {.queue = std::string(queue)};
    battle.options.wait_till_ts = start_ts;
    MainCity::BATTLE2AUTOSTART = battle;
}

// The counters stay as they are after a cancelled lookup, so they count only while its dialog is open.
std::optional<int> locationOfPendingLookup() {
    // An empty result means that no lookup is pending, which keeps it apart from a location
    // numbered 0.
    if (!MainCity::isStartboyOpen() || !MainCity::startBattle_islookupsent || MainCity::startBattle_isinjoin)
        return std::nullopt;
    return MainCity::last_battle.location;
}

}  // namespace

void wireCity() {
    addRoom(Constants::UISTATE_MAINCITY, &MainCity::stateController);

    SessionHooks& session = sessionHooks();
    session.addTutrAssets = &cityAssets;
    session.closeMap = [] { MainCity::closeMap(); };
    session.closeBattleLookup = [] { UIDialogUtil::closeContainerByTag(MainCity::BTLLOOK_SPRITE_TAG); };
    session.selectCorporationZERO = &MainCity::selectCorporationZERO;
    session.queueAutbattle = &queueAutbattle;
    session.hasAutbattle = [] { return MainCity::BATTLE2AUTOSTART.has_value(); };
    session.startAutbattle = [] {
        // With no city on stage this does nothing, and the queued battle is left in place.
        if (const Ref<MainCity> city = MainCity::onStage()) city->startAutbattle();
    };

    hostHooks().locationOfPendingLookup = &locationOfPendingLookup;
    hostHooks().selectedCapsuleId = [] { return MainCity::selectedCapsule_last_artkid; };
}

}  // namespace apsis
