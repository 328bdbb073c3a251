// What a newcomer meets in the first minutes and should never have to wonder about: where an arrow points,
// a story that waits while the options are open, and the advice of the second lesson.
#include <gtest/gtest.h>

#include "game/widgets/game_pause.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/first_hour/pilot.h"
#include "scenarios/story/reader.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

std::string wallText(GameDriver& game) {
    std::string texts;
    for (const Ref<Node>& label : game.findAll(byTextPart("").inside(byTag("textwall")))) {
        texts += shownText(*label).value_or("") + "\n";
    }
    return texts;
}

// The debug mode puts the battlefield editor's button right under the way out.
TEST(FirstMinutes, TheArrowAtTheWayToTheOrbitPointsAtItAndNotAtTheEditor) {
    GameDriver game({.arguments = {"-mode=debug"}});
    game.logIn();
    game.waitFor(byPicture("btmini_exit"));
    waitForOpenShutters(game);
    game.tap(byPicture("btmini_exit"));
    waitForOpenShutters(game);
    const Ref<Node> exit = game.waitFor(byTag(StationRoom::kExitButtonTag));
    const Rect editor = game.waitFor(byText(_l("LABEL.EDITOR.BFE")))->boundsIn(nullptr);
    game.tap(byTag(StationRoom::kExitButtonTag));
    game.tap(byText(_l("OK")));

    game.waitFor(byTextPart("Это наша станция"));
    const Rect arrow = game.waitFor(byPicture("tutorial_arrow").inside(byTag(StationRoom::kExitButtonTag)))
                           ->boundsIn(nullptr);
    game.picture("station_way_out_arrow");
    const Rect button = exit->boundsIn(nullptr);
    EXPECT_FALSE(arrow.intersects(editor)) << "the arrow lies on the editor's button";
    EXPECT_LT(arrow.y, button.bottom()) << "beside the way out";
    EXPECT_GT(arrow.bottom(), button.y) << "beside the way out";
}

// A tap on the gear opens the menu; Space and the wheel there must not read on behind it.
TEST(FirstMinutes, TheFirstTalkWaitsWhileTheOptionsAreOpen) {
    GameDriver game;
    game.logIn();
    waitForTalk(game);
    readUntil(game, [&] { return !wallText(game).empty(); });
    game.wait(1500);

    game.tap(byTag(GamePause::OPTSBT_TAG));
    game.waitFor(byTag(GamePause::kMenuTag));
    const std::string read = wallText(game);
    game.pressKey(Key::kSpace);
    game.pressKey(Key::kEnter);
    game.turnWheel(-1);
    game.wait(1500);
    EXPECT_TRUE(game.sees(kTalk));
    EXPECT_EQ(wallText(game), read) << "the story moved on behind the menu";

    game.pressKey(Key::kEscape);
    game.waitUntilGone(byTag(GamePause::kMenuTag));
    game.pressKey(Key::kSpace);
    game.wait(1500);
    EXPECT_NE(wallText(game), read) << "the talk reads on once the menu is closed";
}

// The second battle's first two turns each point at a weapon for five seconds and give advice beside it. The
// first advice stays for the turn; the second may be closed and goes by itself after twenty seconds, and the
// turns after it teach nothing more.
TEST(FirstMinutes, TheSecondLessonPointsAtTheJumpAndThenAtTheWeapon) {
    GameDriver game;
    Pilot pilot(game);
    skipTheTalkAndFlyOut(game);
    game.tap(byTag(MainCity::kPlayButtonTag));
    pilot.fight();
    pilot.readPages();
    const Ref<MainBattle> battle = startLesson(game, "noob2");
    const Ref<BattleItemPlayer> me = battle->current_player_me;
    const auto arrowAt = [](const char* slot) { return byPicture("tutorial_arrow").inside(byTag(slot)); };
    const Query panel = byTag(UIHinting::SPRITEINFPNL_TAG);

    game.waitFor(byTextPart("Капсула умеет прыгать"));
    EXPECT_TRUE(game.sees(arrowAt("weapspr_jumper")));
    EXPECT_FALSE(game.sees(byPicture("btmini_exit").inside(panel)));
    game.wait(5500);
    EXPECT_FALSE(game.sees(arrowAt("weapspr_jumper"))) << "the arrow goes after five seconds";
    EXPECT_TRUE(game.sees(byTextPart("Капсула умеет прыгать"))) << "the advice stays";
    game.tap(byTag("weapspr_jumper"));
    shootAt(game, *battle, me->localToGlobal() + Point(150, -100));

    const Ref<Node> advice = game.waitFor(byTextPart("Теперь выбери"));
    game.picture("battle_weapon_lesson");
    EXPECT_TRUE(game.sees(arrowAt("weapspr_pistol")));
    EXPECT_TRUE(game.sees(byPicture("btmini_exit").inside(panel))) << "this advice may be closed";
    game.tap(byTag("weapspr_pistol"));
    game.wait(5500);
    EXPECT_FALSE(game.sees(arrowAt("weapspr_pistol"))) << "the arrow goes after five seconds";
    EXPECT_TRUE(game.sees(byNode(advice))) << "the weapon's tap leaves the advice";
    game.waitUntilGone(byNode(advice), 20'000);

    shootAt(game, *battle, placeOfOpponent(*battle));
    ASSERT_FALSE(battle->battle_finished);
    game.wait(3000);
    EXPECT_FALSE(game.sees(panel)) << "the third turn teaches nothing";
    EXPECT_FALSE(game.sees(byPicture("tutorial_arrow")));
}

}  // namespace
}  // namespace apsis
