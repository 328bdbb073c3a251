/*
 * Fights on the server's own fields to check what the battle screen draws, caches and frees. The
 * helpers stage a two-seat battle on a named field and leave it by surrender, which brings the
 * player back to the city for the next one. The other tests look at redrawing while aiming and at
 * the phone layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "audio/host_specials.h"
#include "core/configs.h"
#include "scenarios/battle/battle_steps.h"
#include "scene/scene.h"

namespace apsis {
namespace {

Ref<MainBattle> fightOn(GameDriver& game, const std::string& field) {
    // Staged before the tap, which starts the lookup that these rules are meant for. Two seats and
    // no waiting let the battle begin without other players.
    stageBattles(
        game,
        Value::record({{"fields", Value::list({field})}, {"seats", 2}, {"wait_sec", 0}, {"shuffle", false}}));
    tapLocation(game, 0);
    return waitForBattle(game);
}

void surrender(GameDriver& game) {
    game.tap(byPicture("defbt_exit3"));
    game.tap(byText(_l("OK")));
    closeResults(game, "BATTLE.LOOSE");
}

TEST(Battlefields, EveryOneIsDrawnAndLeavesNothingBehind) {
    GameDriver game({.player = veteran({.items = {"20x200"}, .props = Value::record({{"battles", 12}})})});
    game.logIn();
    goToCity(game);
    // A directory is listed in no particular order, and the set sorts the paths so that each run
    // visits the fields alike.
    std::set<std::filesystem::path> files(
        std::filesystem::directory_iterator(APSIS_CONTENT_DIR "/server/fields"), {});
    for (const std::filesystem::path& file : files) {
        const std::string field = file.stem();
        // This reference keeps the screen alive after the surrender, so a count of 1 below means
        // that nothing else still holds it.
        Ref<MainBattle> battle = fightOn(game, field);
        game.picture("battle_field_" + field);
        surrender(game);
        game.wait(5000);
        EXPECT_EQ(battle->refCount(), 1) << field;
    }
}

TEST(Battlefields, TheOutlinedGroundIsNotRenderedAgainWhileThePlayerAims) {
    GameDriver game({.gl = true, .player = veteran({.items = {"200"}})});
    game.logIn();
    goToCity(game);
    fightOn(game, "towers");
    // The first shot draws the layers, so that the second, after the aim has moved, can show
    // whether they were reused.
    game.screenshot();
    aimAt(game, {700, 300});
    game.screenshot();
    // Makes sure there are layers at all, since zero redrawn would otherwise prove nothing.
    EXPECT_GT(scene().stats().layers, 0);
    EXPECT_EQ(scene().stats().layers_drawn, 0);
}

TEST(Battlefields, OnAPhoneAButtonScrollsAndTheDecorIsLeftOut) {
    GameDriver game({.player = veteran({.items = {"200"}})});
    game.logIn();
    goToCity(game);
    // Both phone settings are in place before the battle screen is built.
    zunConfigs::IS_MOBILE = 1;
    zunHostSpecials::enableGraphS(zunHostSpecials::HSOPT_STATE_40);
    const Ref<MainBattle> battle = fightOn(game, "canyon");
    game.picture("battle_mobile");
    EXPECT_EQ(battle->deco3_field->numChildren(), 0);

    const double start = battle->fg_field->x();
    game.moveTo({200, 608});
    // The button is held for 200 ms, which must shift the field by more than 50.
    game.platform().input().press();
    game.wait(200);
    game.platform().input().release();
    game.wait(200);
    const double scrolled = battle->fg_field->x();
    EXPECT_LT(scrolled, start - 50);

    game.wait(500);
    game.drag({700, 300}, {900, 300});
    game.wait(500);
    // An exact comparison, because a drag across the field must not scroll it at all.
    EXPECT_EQ(battle->fg_field->x(), scrolled);
    EXPECT_EQ(game.server().commands("user_event_zarvo").size(), 1u) << "a drag aims, and its release fires";
}

}  // namespace
}  // namespace apsis
