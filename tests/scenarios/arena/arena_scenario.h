// The real client in a battle that the real server runs.
#pragma once

#include "base/json.h"
#include "game/battle/main_battle.h"
#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/weapon_choice.h"
#include "support/battlefields.h"
#include "support/city_steps.h"

namespace apsis {

// Each test begins in the city, logged in as a veteran who owns a stack of capsules. Staging has
// to come before the lookup, since the rules are read from the server's config, and screen() and
// me() dereference what is on stage, so they are for use after waitForArrival().
class ArenaScenario : public testing::Test {
protected:
    ArenaScenario()
        : game({.player = veteran({.items = {"20x200"}, .props = Value::record({{"battles", 1}})})}) {
        game.logIn();
        goToCity(game);
    }

    void stage(const Value& rules) { game.server().service().config().set("srv_battle_staging", rules); }

    // A failed ASSERT leaves this helper and not the test that called it, which then runs into the
    // wait for the battle screen.
    void startLookup(const std::string& queue) {
        ASSERT_TRUE(MainCity::startBattleSeq(MainCity::onStage()->selectedCapsule, queue));
    }
    void waitForArrival() {
        game.waitForScreen(Constants::UISTATE_MAINBTL);
        game.wait(4000);
    }

    MainBattle& screen() const { return *MainBattle::onStage(); }
    BattleItemPlayer& me() const { return *screen().current_player_me; }
    static Point placeOf(const Value& record) {
        return {record["phys_x"].toNumber(), record["phys_y"].toNumber()};
    }
    static Point pointOf(const Value& xyr) { return {xyr[0].toNumber(), xyr[1].toNumber()}; }

    // More exactly than keys or the pointer can.
    void aim(const server::Move& move) {
        me().weapons().selectWeapon(move.weapon, WeaponChoice::By::kGame);
        // Angle and force go straight into the player's record, past the pointer, so the preview
        // has to be recomputed by hand afterwards.
        me().player_defn.set("phys_rot", move.rot);
        me().player_defn.set("phys_force", move.force);
        me().preview().updatePredictPath();
    }

    // Fires, and gives the turn's changes once they have been replayed.
    Value::List playTurn() {
        // Read before the shot, because the wait below compares the live counter with it.
        const int turn = screen().combat_sturn;
        const auto changes = std::make_shared<Value::List>();
        const Ref<UISprite> ear = UISprite::create();
        screen().addChild(ear);
        // The copy keeps the list apart from the update that carried it. A later update within the
        // same turn replaces an earlier one.
        ear->startLocalListener(Constants::EVENTID_RT_GAMEUPD, [changes](const Value& update) {
            *changes = update["turn_changes"].deepCopy().items();
        });
        EXPECT_TRUE(me().doManualFire());
        // The second condition lets the wait end if the battle finishes without the counter moving
        // on.
        game.waitUntil(
            "the turn is replayed", [&] { return screen().combat_sturn > turn || screen().battle_finished; },
            60'000);
        UISprite::unchild(ear);
        return *changes;
    }

    GameDriver game;
};

}  // namespace apsis
