// The fitting room: mechanics, extra weapons and camouflage.
#include "base/json.h"
#include "game/battle/battle_item_player.h"
#include "game/shop/zmod_room.h"
#include "scenarios/shop/shop_steps.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

// Drives the fitting room from the city button: mechanics are hired and trained, weapons rented,
// camouflage changed, and capsules of the first class turned away. The fixture enters the room,
// then reads results from the battle abilities of the comet and from the stored choice of
// camouflage. That choice is kept as an artifact id, the id of one owned item, while the constants
// here are artikul ids of the catalogue. The last scenario skips the room and calls ZmodRoom
// directly, since reading the choice is also what repairs it.
constexpr int kLada = 251;
constexpr int kBuckshot = 300;
constexpr int kLeaves = 400;
constexpr int kArmour = 402;

class Fitting : public Shopping {
protected:
    // Returns only once the room's state is reached, so a test may tap the room's buttons straight
    // away.
    void enter(server::PlayerSetup player) {
        arrive(std::move(player));
        game->tap(byTag(MainCity::kFittingButtonTag));
        waitForRoom(*game, Constants::UISTATE_MAINZMOD);
    }

    // As the client and the server have it, once the change has been saved.
    void expectWorn(int artikul_id) {
        // The dialog has to go and the server has to answer before the two sides are compared;
        // earlier, the stored player could still hold the previous choice.
        game->waitUntilGone(shopDialog());
        game->waitForServer();
        const Ref<TArtifact> worn = ZmodRoom::getKamufArtf();
        // Nothing worn counts as artikul 0 here, but the server keeps -1 for it, because it stores
        // the artifact id.
        EXPECT_EQ(worn ? worn->artikul_id : 0, artikul_id);
        EXPECT_EQ(game->storedPlayer().props["camuf_artf"], worn ? worn->artifact_id : -1);
    }

    // Gives nil for an ability that the capsule does not have, which is how the removal of a
    // weapon is recognised.
    Value ability(const char* name) { return BattleItemPlayer::getCapsuleAbils(nullptr, kComet).abils[name]; }
};

TEST_F(Fitting, AMechanicIsHiredAndTrainedWhileThereAreParts) {
    enter({.items = {"204", "5x110"}, .money_game = 1000, .money_real = 0});
    game->tap(byKey("LABEL.ZMOD_UPGRADE"));
    // Three steps on lead to a mechanic that is closed until level 6, and two steps back to one
    // that can be hired at once.
    for (int page = 0; page < 3; ++page) game->tap(byPicture("page_next"));
    game->tap(byText(_l("LABEL.STROY_CLOSEDLVL", {{"lvl", 6}})));
    answer("OK");
    for (int page = 0; page < 2; ++page) game->tap(byPicture("page_prev"));
    game->picture("mechanic_overview");
    // The second click must not hire again: 1000 coins become 600, so the 400 are paid once.
    doubleTap(byKey("LABEL.MEHAN.HIRE_FBT"));
    expectSettled(600, 0);
    EXPECT_EQ(ZmodRoom::getActiveMehanArtk()->artikul_id, kLada);
    EXPECT_EQ(ability("uvor"), 13);

    doubleTap(byPicture("btmini_plus").inside(byPicture("zmod_fg")));
    expectSettled(600, 0);
    // One step of training takes 3 of the 5 parts and no coins, and raises the ability from 13 to
    // 15.
    EXPECT_EQ(owned(kSparePart), 2);
    EXPECT_EQ(ability("uvor"), 15);
    game->picture("mechanic_levels");
    // The 2 parts left do not pay for another step, so a notice comes up and the ability stays at
    // 15.
    game->tap(byPicture("btmini_plus").inside(byPicture("zmod_fg")));
    game->picture("mechanic_no_parts");
    answer("OK");
    EXPECT_EQ(ability("uvor"), 15);
    const int mechanic = game->user().getArtfByArtkUniqness("mehan")->artifact_id;
    // The server files the training under the artifact id of the hired mechanic, with the prefix
    // "af.". The step that failed for want of parts is not counted.
    EXPECT_EQ(game->storedPlayer().props["af." + std::to_string(mechanic)]["uvor_levels"], 1);

    game->tap(byKey("LABEL.MEHAN.FIRE"));
    game->waitFor(byKey("LABEL.MEHAN.INFO"));
    // The first Escape leads from the mechanics back to the room, and the second, after a pause,
    // from the room to the city.
    game->pressKey(Key::kEscape);
    game->waitFor(byKey("LABEL.WEAP_EXTENDR_EDIT"));
    game->wait(500);
    game->pressKey(Key::kEscape);
    waitForRoom(*game, Constants::UISTATE_MAINCITY);
}

TEST_F(Fitting, CamouflageIsBoughtSwappedAndTakenOff) {
    enter({.items = {"204"}, .money_game = 1000, .money_real = 0});
    game->tap(byKey("LABEL.ZMOD_CAMOUFL_EDIT"));
    tapTile(kLeaves);
    expectWorn(kLeaves);
    // A purchase brings up the page about telling friends, which has to be closed before the room
    // can be used again. The swap further down buys nothing, so no such page is awaited there.
    dismissBoast();
    game->tap(byKey("LABEL.ZMOD_CAMOUFL_EDIT"));
    game->tap(byKey("TITLE.ZMOD_CAMOUFL_TAB1"));
    tapTile(kArmour);
    expectWorn(kArmour);
    dismissBoast();

    game->tap(byKey("LABEL.ZMOD_CAMOUFL_EDIT"));
    game->picture("fitting_camouflage", 1700);
    // The swap puts on a camouflage that is already owned. Coins are only compared at the end,
    // where 1000 - 580 = 420 is the price of the two purchases together.
    game->tap(byKey("LABEL.ZMOD_CAMOUFL_SWAP"));
    tapTile(kLeaves);
    expectWorn(kLeaves);

    game->tap(byKey("LABEL.ZMOD_CAMOUFL_EDIT"));
    game->tap(byKey("LABEL.ZMOD_CAMOUFL_REM"));
    game->picture("fitting_removal");
    answer("OK");
    expectWorn(0);
    expectSettled(580, 0);
    // Taking a camouflage off keeps it among the items; only the choice is cleared.
    EXPECT_EQ(owned(kLeaves), 1);
}

TEST_F(Fitting, ASingleCamouflageTakenOffIsNotOfferedForASwap) {
    enter({.items = {"204", std::to_string(kLeaves)},
           .money_game = 1000,
           .money_real = 0,
           .props = parseJson(R"({"camuf_artf": -1})")});
    expectWorn(0);
    game->tap(byKey("LABEL.ZMOD_CAMOUFL_EDIT"));
    // The tab is awaited first, so the missing swap button is looked for in a dialog that is
    // really open.
    game->waitFor(byKey("TITLE.ZMOD_CAMOUFL_TAB3"));
    EXPECT_FALSE(game->sees(byKey("LABEL.ZMOD_CAMOUFL_SWAP")));
}

TEST_F(Fitting, AWeaponIsRentedAndRemoved) {
    enter({.items = {"204", "400"}, .money_game = 1000, .money_real = 0});
    game->tap(byKey("LABEL.WEAP_EXTENDR_EDIT"));
    game->picture("fitting_weapons");
    tapTile(kBuckshot);
    EXPECT_FALSE(game->sees(shopDialog()));
    // The rent is 200 coins. Removing the weapon later gives none of it back, so the purse stays
    // at 800.
    expectSettled(800, 0);
    EXPECT_EQ(ability("shrapnel"), 3);
    game->picture("fitting_room", 2000);

    game->tap(byKey("LABEL.WEAP_EXTENDR_EDIT"));
    game->tap(byKey("LABEL.WEAP_EXTENDR_REM"));
    answer("OK");
    expectSettled(800, 0);
    EXPECT_TRUE(ability("shrapnel").isNil());
}

TEST_F(Fitting, AFirstClassCapsuleTakesNeither) {
    enter({.items = {"200"}});
    game->picture("fitting_locked");
    // Both slots answer with the same notice, which must be closed before the next slot can be
    // tapped.
    for (const char* slot : {"LABEL.WEAP_EXTENDR_EDIT", "LABEL.ZMOD_CAMOUFL_EDIT"}) {
        game->tap(byKey(slot));
        game->waitFor(byKey("LABEL.ZMOD_BLOCKED_CAPCLA"));
        answer("OK");
    }
    EXPECT_FALSE(game->sees(shopDialog()));
}

// Each number is padded to two digits, a chance takes "%", and the row is only a picture: a tap on it opens
// nothing.
TEST_F(Fitting, TheSkillsShowTheirNumbersAndNothingMore) {
    enter({.items = {"200"}});
    for (const char* number : {"100", "05%", "10%", "03"}) {
        SCOPED_TRACE(number);
        const Query shown = byText(number).inside(byPicture("capsule skills"));
        // The find below needs the number to be there, so a missing one ends the test here, with
        // its text in the trace.
        ASSERT_TRUE(game->sees(shown));
        game->tapAt(game->find(shown)->boundsIn(nullptr).center());
        // A hint would need some time to appear; without the pause its absence would prove little.
        game->wait(500);
        EXPECT_FALSE(game->sees(byTag(UIHinting::HINT_TAG)));
    }
    game->picture("fitting_skills");

    // The icons stand 24 px high and the widgets side by side, each as wide as its label's offset and label.
    const std::vector<Ref<Node>> widgets = game->find(byPicture("capsule skills"))->children();
    ASSERT_GE(widgets.size(), 4U);
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const auto& widget = static_cast<UISprite&>(*widgets[i]);
        EXPECT_EQ(static_cast<UISprite&>(*widget.children().at(0)).hh(), 24) << i;
        // The first widget has no neighbour, and one at another height than its predecessor has
        // begun a new row, so neither can be measured against the one before.
        if (i == 0 || widgets[i - 1]->y() != widget.y()) continue;
        const auto& before = static_cast<UISprite&>(*widgets[i - 1]);
        // A widget at x 10 that is 50 wide must be followed by one at x 60, without a gap or an
        // overlap.
        EXPECT_EQ(widget.x(), before.x() + before.ww()) << i;
    }
}

TEST_F(Fitting, AStoredChoiceThatIsNoOwnedCamouflageIsRepaired) {
    arrive({.items = {"200", "400", "402"}});
    // Takes the first stack of the artikul, so it may only be asked for items that the player was
    // given above.
    const auto idOf = [&](int artikul_id) {
        return game->user().getArtfsByArtkId(artikul_id)[0]->artifact_id;
    };
    // 0 and 999 belong to no owned item and turn into the armour, although the leaves are owned
    // too. The swift is owned but is no camouflage and turns into -1, while -1 itself stays, for
    // it is a valid choice of none.
    const std::pair<int, int> stored_and_repaired[] = {{0, idOf(kArmour)},
                                                       {999, idOf(kArmour)},
                                                       {idOf(kLeaves), idOf(kLeaves)},
                                                       {idOf(kSwift), -1},
                                                       {-1, -1}};
    for (const auto& [stored, repaired] : stored_and_repaired) {
        GameDBv3::setUserSrvPropI(nullptr, "camuf_artf", stored);
        // This read also writes the repaired choice back, so the property must be looked at after
        // it.
        const Ref<TArtifact> worn = ZmodRoom::getKamufArtf();
        EXPECT_EQ(worn ? worn->artifact_id : -1, repaired) << stored;
        EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "camuf_artf"), repaired) << stored;
    }
}

}  // namespace
}  // namespace apsis
