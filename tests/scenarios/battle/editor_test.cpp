/*
 * Builds a battlefield by hand in the editor, carries it through the clipboard and then fights on
 * it. Designer drives the panel, the menus and the mouse, and the two layOut functions place the
 * blocks in an order that the later checks rely on for ids and counts. The exported text is the
 * link between the halves: it is pasted back after a clear, and then staged as the field of a real
 * battle.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "game/battle/main_bf_editor.h"
#include "game/city/room.h"
#include "scenarios/battle/battle_steps.h"

namespace apsis {
namespace {

class Designer {
public:
    Designer() {
        game.tick();
        // The switch is set before the login, and the button tapped after it is the way into the
        // editor.
        zunMixins::SINGLETONS.set("_editor_enab", 1);
        game.logIn();
        game.tap(byText(_l("LABEL.EDITOR.BFE")));
        game.waitForScreen(Constants::UISTATE_BFEDITOR);
    }

    // The reference belongs to the room on stage, so it is for use while the editor is open.
    const std::vector<EditorBlock>& blocks() const {
        return roomOnStage<MainBFEditor>(Constants::UISTATE_BFEDITOR)->layout().blocks();
    }

    void showTab(int tab) { game.tap(byText(_l(ConstantsZQ::BFE_BLOCK_TABS[tab]))); }

    // Takes a block from the panel and drags it from the middle of the screen to a point of the field.
    void place(const std::string& mat, Point to) {
        // The slot must be on the tab that is showing, so callers switch tabs before they place
        // blocks of another kind.
        const Ref<Node> slot = game.waitFor(byPicture("slot " + mat));
        game.tapAt(slot->boundsIn(nullptr).center() - Point(0, 10));
        // The drag starts at the middle of the 1366 by 768 screen, where the new block is picked
        // up, and ends at the field point converted to screen coordinates.
        game.drag({683, 384}, FieldCoordinates::pointS2L(to), 100);
    }

    void chooseFromMenu(const char* button, const std::string& item) {
        const Point at = game.waitFor(byPicture(button))->boundsIn(nullptr).center();
        game.platform().input().click(at.x, at.y, MouseButton::kRight);
        // Looking inside the menu keeps the tap from landing on the same picture elsewhere on the
        // screen.
        game.tap(byPicture(item).inside(byPicture("context_menu")));
    }
    void dismissAlert() {
        game.tap(byText(_l("OK")));
        // Without this wait the next search for the button could find the alert that is still
        // closing.
        game.waitUntilGone(byText(_l("OK")));
    }
    void copy() { chooseFromMenu("sbt_open", _l("LABEL.BFE.COPY")); }
    void paste() { chooseFromMenu("sbt_close", _l("LABEL.BFE.PASTE")); }
    std::string clipboard() { return game.platform().window().clipboardText(); }

    GameDriver game{{.player = veteran({.items = {"200"}})}};
};

// Lays 18 blocks: 16 of ground, 50 apart from x 40 to 790, then the ice and the modifier.
void layOutGround(Designer& designer) {
    for (int i = 0; i < 16; ++i) {
        designer.place("trava1_block", {40.0 + 50 * i, 50});
        designer.game.pressKey(Key::kDigit8);
    }
    designer.showTab(1);
    designer.place("ice2_block", {440, 118});
    designer.game.pressKey(Key::kQ);
    designer.showTab(2);
    designer.place("modif_shift", {1000, 200});
}

// Adds 22 blocks: 4 capsules, 5 and 10 bonuses, and 3 field ends. With the ground that makes the
// 40 that the test expects.
void layOutSpawnPoints(Designer& designer) {
    for (int i = 0; i < 4; ++i) designer.place("capsule", {100.0 + 210 * i, 110});
    for (int i = 0; i < 5; ++i) designer.place("bonus_homb_item", {120.0 + 150 * i, 330});
    for (int i = 0; i < 10; ++i) designer.place("bonus_tbns_item", {80.0 + 70 * i, 400});
    // The ends of the field are decor, which only the background layer lets one pick.
    for (int i = 0; i < 3; ++i) designer.game.pressKey(Key::kKeypad7);
    for (const Point end : {Point(10, 150), Point(840, 150), Point(420, 460)})
        designer.place("dc_fieldend", end);
    designer.game.pressKey(Key::kKeypad7);
}

TEST(BattlefieldEditor, AFieldIsBuiltCopiedClearedPastedAndFoughtOn) {
    Designer designer;
    GameDriver& game = designer.game;
    layOutGround(designer);
    designer.copy();
    game.waitFor(byTextPart("есть 0, нужно 4"));
    // A refused copy must leave the clipboard as it was, here empty.
    EXPECT_EQ(designer.clipboard(), "");
    designer.dismissAlert();

    designer.showTab(3);
    layOutSpawnPoints(designer);
    game.tapAt(FieldCoordinates::pointS2L(Point(440, 118)));
    // This key makes the layout break the minimum distance, so the copy is refused until the other
    // key has undone it. The count of 40 below shows that nothing extra stayed.
    game.pressKey(Key::kC);
    game.picture("battle_editor");
    designer.copy();
    game.waitFor(byText(_l("LABEL.BFE.MINDSTNEED")));
    designer.dismissAlert();
    game.pressKey(Key::kX);

    designer.copy();
    const std::string field = designer.clipboard();
    ASSERT_EQ(parseJson(field).size(), 40u);
    // The last record is the fourth capsule, at 100 + 210 * 3 = 730. Its id is 22 because 18
    // ground blocks and three capsules came before it, so the export does not follow the order of
    // placing.
    EXPECT_EQ(parseJson(field)[39],
              parseJson(R"({"id": "22", "mat": "capsule", "x": 730, "y": 110, "rad": 17})"));

    // Text that is no field must be reported as one error and leave the present blocks alone.
    game.platform().window().setClipboardText("void f() {}");
    designer.paste();
    game.waitFor(byText(_l("LABEL.BFE.OPERATIONFAIL", {{"errors", 1}})));
    EXPECT_EQ(designer.blocks().size(), 40u);

    designer.chooseFromMenu("sbt_fire", "clear");
    EXPECT_TRUE(designer.blocks().empty());
    EXPECT_FALSE(game.sees(byTag("bfe_o_22")));
    game.platform().window().setClipboardText(field);
    designer.paste();
    game.waitFor(byText(_l("LABEL.BFE.OPERATIONOK")));
    EXPECT_TRUE(game.sees(byTag("bfe_o_22")));
    // Emptied first, so that the comparison proves the copy wrote the text again and did not just
    // find the pasted one.
    game.platform().window().setClipboardText("");
    designer.copy();
    EXPECT_EQ(designer.clipboard(), field);

    designer.showTab(4);
    game.tap(byPicture("defbt_info"));
    game.picture("battle_editor_help");
    game.tap(byText("Понятно"));
    game.tap(byTag("buildst_closebt"));
    game.waitForScreen(Constants::UISTATE_MAINSTATION);
    EXPECT_FALSE(game.sees(byPicture("sbt_fire")));

    // The parsed field itself is staged here, where other tests give a name. Without shuffling the
    // player takes the first capsule point, hence x near 100 below.
    stageBattles(game, Value::record({{"fields", Value::list({parseJson(field)})}, {"shuffle", false}}));
    goToCity(game);
    tapLocation(game, 0);
    const Ref<MainBattle> battle = waitForBattle(game);
    EXPECT_NEAR(battle->current_player_me->getPhysObj()["phys_x"].toNumber(), 100, 10);
    // This point is 12 units from the middle of the ice block at (440, 118), so it must count as
    // ground.
    const Point ice = MainBattle::pointS2L(Point(440, 130));
    EXPECT_EQ(battle->isPointInBgShape(ice.x, ice.y), MainBattle::kGround);
    shootAt(game, *battle, placeOfOpponent(*battle));
    EXPECT_EQ(battle->combat_sturn, 1);
}

}  // namespace
}  // namespace apsis
