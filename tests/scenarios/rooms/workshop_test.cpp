/*
 * Assembles collections in the workshop and checks what is taken, what is kept and what is
 * recorded as collected. A collection asks for materials, which are used up, and for equipment,
 * which stays. The first two scenarios follow an assembly that succeeds, the other two one that
 * the client or the server turns down.
 */
#include "game/rooms/mstrs_room.h"
#include "scenarios/rooms/rooms_steps.h"

namespace apsis {
namespace {

class Workshop : public Rooms {
protected:
    void enter() {
        zunStateMan::startTransition(Constants::UISTATE_MAINMSTRS);
        settleIn(Constants::UISTATE_MAINMSTRS);
    }
};

// The recipe takes three of the seven spare parts and two of the four Swifts, keeps the equipment
// 500 and gives item 205. A second assembly from the double tap would leave 1 and 0.
TEST_F(Workshop, AssemblesOnceForADoubleTapAndKeepsTheEquipment) {
    arrive(builder({.items = {"7x110|loot", "4x200|loot", "500|loot"}}));
    EXPECT_TRUE(MstrsRoom::getReadyCollection(&game->user()).complete);
    enter();
    game->picture("workshop");
    doubleTap(byKey("LABEL.MSTRS.ASSEMBLE"));
    game->waitFor(byName("celebration"));
    game->picture("workshop_celebration", 1700);
    expectSettled(2000, 10);
    EXPECT_EQ(std::tuple(owned(kSparePart), owned(kSwift), owned(500), owned(205)), std::tuple(4, 2, 1, 1));
    game->wait(6000);
    EXPECT_EQ(game->storedPlayer().props["cols"]["205|loot"], Value(1));
    // What is left would still cover the same recipe, so this shows that the workshop has moved on
    // to another collection.
    EXPECT_FALSE(MstrsRoom::getReadyCollection(&game->user()).complete);
}

TEST_F(Workshop, TakesAMaterialFromAsManyStacksAsItNeeds) {
    game.emplace(
        GameOptions{.player = veteran(builder({.items = {"2x110|loot", "4x200|loot", "500|loot"}}))});
    // A second stack of two is added under an id of its own, before the login. Neither stack
    // covers the three that are needed, and of the four parts one must remain.
    edit([](server::World& world) {
        server::Player& player = world.players.get("pilot");
        player.items.push_back({++player.last_item_id, kSparePart, 2});
    });
    game->logIn();
    goToCity(*game);
    enter();
    game->tap(byKey("LABEL.MSTRS.ASSEMBLE"));
    game->waitFor(byName("celebration"));
    game->waitForServer();
    EXPECT_EQ(std::pair(owned(kSparePart), owned(205)), std::pair(1, 1));
}

// Materials and equipment have alerts of their own. The first page lacks materials, with 2 of 3.
// The second has 3 of 3 and fails on the equipment. Neither attempt may reach the catalogue.
TEST_F(Workshop, SaysWhatIsMissing) {
    arrive(builder({.items = {"2x201|loot", "500|loot"}}));
    enter();
    game->waitFor(byTextPart("2 из 3"));
    game->tap(byKey("LABEL.MSTRS.ASSEMBLE"));
    game->picture("workshop_missing");
    dismissAlert(byKey("LABEL.MSTRS.REQ_NOTMET_MAT"));
    game->tap(byText("Кристаллы"));
    game->tap(byPicture("page_next"));
    game->waitFor(byTextPart("3 из 3"));
    game->tap(byKey("LABEL.MSTRS.ASSEMBLE"));
    dismissAlert(byKey("LABEL.STROY_BUILD_REQ_NOTMET_BUILD"));
    EXPECT_TRUE(catalogueTaps().empty());
    game->pressKey(Key::kEscape);
    game->waitForScreen(Constants::UISTATE_MAINBUILDST);
}

// The first collection names an unknown item and is passed over with a warning, so the second is
// the one assembled.
TEST_F(Workshop, APrizeThatTheServerRefusesIsNotCelebrated) {
    arrive(builder({.items = {"201", "110|loot"}}), [](server::GameConfig& config) {
        config.set("_collections", parseJson(R"([{"title": "А", "prize": ["999999"], "required_parts": []},
            {"title": "Б", "prize": ["53|buy"], "required_parts": [[110, 1]]}])"));
    });
    game->allowWarning("MstrsRoom: a collection names an unknown item");
    game->allowWarning("FATAL");
    game->allowWarning("showFatalError");
    enter();
    // The purse is emptied on the server after the client has loaded its own copy. The client thus
    // still sends the request, and the server is the one to refuse it.
    edit([](server::World& world) { world.players.get("pilot").money_game = 0; });
    game->tap(byKey("LABEL.MSTRS.ASSEMBLE"));
    game->wait(2000);
    EXPECT_EQ(catalogueTaps().size(), 1u);
    EXPECT_FALSE(game->sees(byName("celebration")));
    EXPECT_TRUE(GameDBv3::getUserSrvProp(nullptr, "cols").isNil());
}

}  // namespace
}  // namespace apsis
