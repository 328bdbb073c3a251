/*
 * Checks which weapons a player may choose in a staged battle, and what the slots show about them.
 * The tests tap a slot or press a key, then play turns whose records name the weapon fired and the
 * abilities left, and look at the selection, the hints and the icons. The camouflage tests also
 * give the player a card and a stock of items, and compare the commands that reach the server,
 * because using one up is booked there.
 */
#include <gtest/gtest.h>

#include "core/i18n.h"
#include "support/staged_battle.h"

namespace apsis {
namespace {

Query slot(const std::string& weapon) {
    return byTag("weapspr_" + weapon);
}

// The weapon and the abilities are independent: the record can name the pistol as fired and at the
// same time set the count of another weapon to 0.
std::string ownChange(const std::string& weapon, const Value& abils) {
    return toJson(Value::record({{"id", StagedBattle::kMe}, {"phys_weapon", weapon}, {"abils_obj", abils}}));
}

// The weapon must not be selected beforehand, or the last check fails even though the tap was
// refused.
void expectRefusal(StagedBattle& battle, const std::string& weapon, const std::string& hint) {
    battle.game.tap(slot(weapon));
    battle.game.waitFor(byText(hint));
    EXPECT_NE(battle.me().weapons().selected(), weapon);
}

TEST(Weapons, AFiredWeaponReloadsAndRunsOut) {
    StagedBattle battle;
    GameDriver& game = battle.game;
    game.pressKey(Key::kDigit1);
    EXPECT_EQ(battle.me().weapons().selected(), "jumper");
    // Nothing is selected by this key here, and the earlier choice must survive it.
    game.pressKey(Key::kDigit6);
    EXPECT_EQ(battle.me().weapons().selected(), "jumper");
    game.tap(slot("bumper"));
    game.tap(byTag("weapspr_act_bumper"));
    game.waitFor(byTextPart("Урон: 30"));
    game.picture("battle_weapon_panel");

    // The turn reports the bumper as fired with two left. The choice falls back to the pistol, and
    // the reload counts down by one with each further turn: 2, 1, none.
    battle.playTurn(ownChange("bumper", battle.myAbilsWith(R"({"bumper": 2})")));
    EXPECT_EQ(battle.me().weapons().selected(), "pistol");
    EXPECT_TRUE(game.sees(byText("2/3")));
    EXPECT_TRUE(game.sees(byPicture("turn_reloading2")));
    expectRefusal(battle, "bumper", _l("INFOPANEL.WEAPON_PEREZARAD", {{"turns", 2}}));
    game.picture("battle_weapon_reloading");
    battle.playTurn();
    EXPECT_TRUE(game.sees(byPicture("turn_reloading1")));
    battle.playTurn();
    EXPECT_FALSE(game.sees(byPicture("turn_reloading")));

    // This time the pistol is the weapon fired and the bumper's reload is over, so the refusal can
    // come from nothing but the empty count.
    battle.playTurn(ownChange("pistol", battle.myAbilsWith(R"({"bumper": 0})")));
    expectRefusal(battle, "bumper", _l("INFOPANEL.WEAPON_NOBULLET"));
}

// A count of -1 means no limit. A plain test for more than zero, or a comparison with the initial
// count of 1, would refuse it.
TEST(Weapons, UnlimitedAmmunitionFiresWhateverItsInitialCount) {
    StagedBattle battle({.abils = R"({"bumper": -1, "ini_bumper": 1})"});
    battle.game.tap(slot("bumper"));
    battle.game.pressKey(Key::kSpace);
    battle.game.wait(500);
    EXPECT_EQ(battle.moves().at(0)["phys_weapon"], Value("bumper"));
}

TEST(Weapons, FortificationEndsAtItsFifthLevel) {
    StagedBattle battle;
    battle.playTurn(ownChange("fortify", battle.myAbilsWith(R"({"fortify_idx": 2})")));
    // The levels are drawn as dots in the pistol's slot, not in that of the fortification.
    EXPECT_EQ(battle.game.findAll(byPicture("dot_active").inside(slot("pistol"))).size(), 2u);
    battle.game.tap(slot("fortify"));
    EXPECT_EQ(battle.me().weapons().selected(), "fortify");

    // A level of 7 is beyond the end: the slot refuses, and the dots stop at 5.
    battle.playTurn(ownChange("fortify", battle.myAbilsWith(R"({"fortify_idx": 7})")));
    expectRefusal(battle, "fortify", _l("INFOPANEL.WEAPON_OVERLOADERR"));
    battle.game.wait(1000);
    EXPECT_EQ(battle.game.findAll(byPicture("dot_active").inside(slot("pistol"))).size(), 5u);
}

// At x 190 the bot touches the player's capsule and at x 300 it doesn't. Contact switches the
// choice to the jumper by itself, and the end of contact takes it back.
TEST(Weapons, ACapsuleThatTouchesAnotherCanOnlyJump) {
    StagedBattle battle;
    battle.playTurn(R"({"id": "#bot#1", "xyr": [190, 117]})");
    EXPECT_EQ(battle.me().weapons().selected(), "jumper");
    expectRefusal(battle, "pistol", _l("INFOPANEL.WEAPON_LOCKD"));
    battle.game.picture("battle_contact_lock");
    battle.playTurn(R"({"id": "#bot#1", "xyr": [300, 117]})");
    EXPECT_NE(battle.me().weapons().selected(), "jumper");
}

// Waits first, so that late requests are included, then keeps the item commands in the order they
// were sent. Other traffic would make an exact comparison impossible.
std::vector<std::string> itemCommands(GameDriver& game) {
    game.waitForServer();
    std::vector<std::string> names = game.server().commandNames();
    std::erase_if(names, [](const std::string& name) {
        return !name.ends_with("_tap") && name != "rt_act" && !name.starts_with("user_updafence");
    });
    return names;
}

// The card names the camouflage and the items hold one piece of it. The order matters: the booking
// and the effect run between the "on" and "off" commands, and the item is taken last.
TEST(Weapons, ACamouflageIsUsedUpForItsEffect) {
    StagedBattle battle({.card = "nick[[Кира]];ppic[[/mechanics/lada.png]];kamu[[405]];", .items = {"405"}});
    battle.game.server().forgetRequests();
    battle.game.tap(slot("kamuf"));
    const std::vector<std::string> expected = {"user_updafence_on", "artk_tap", "rt_act",
                                               "user_updafence_off", "artf_tap"};
    EXPECT_EQ(itemCommands(battle.game), expected);
    EXPECT_EQ(battle.game.user().getArtfCountByArtkId(405), 0);
    battle.game.picture("battle_camouflage");
}

TEST(Weapons, TheSnipersCamouflageLengthensThePreviewWithoutTheServer) {
    StagedBattle battle({.card = "nick[[Кира]];kamu[[401]];", .items = {"401"}});
    battle.pointAt({0, -300});
    const std::size_t short_path = battle.me().preview().dots().size();
    battle.game.tap(slot("kamuf"));
    // Aims at the same point again, so that the number of dots differs by the camouflage alone.
    // After five turns the path must be as short as before.
    battle.pointAt({0, -300});
    EXPECT_GT(battle.me().preview().dots().size(), short_path);
    battle.game.waitForServer();
    EXPECT_TRUE(battle.game.server().commands("rt_act").empty());
    for (int turn = 0; turn < 5; ++turn) battle.playTurn();
    battle.pointAt({0, -300});
    EXPECT_EQ(battle.me().preview().dots().size(), short_path);
}

TEST(Weapons, ACamouflageThatCannotBeAppliedIsKept) {
    StagedBattle battle({.card = "nick[[Кира]];kamu[[402]];", .items = {"402"}});
    // A price out of reach makes the booking impossible. The "off" command still has to follow the
    // "on", and the item stays with the player.
    for (PriceProfile& profile : TArtikul::getArtikulById(402)->artikul_profiles) profile.mreal = 1'000'000;
    battle.game.server().forgetRequests();
    battle.game.tap(slot("kamuf"));
    EXPECT_EQ(itemCommands(battle.game),
              (std::vector<std::string>{"user_updafence_on", "user_updafence_off"}));
    EXPECT_EQ(battle.game.user().getArtfCountByArtkId(402), 1);
}

}  // namespace
}  // namespace apsis
