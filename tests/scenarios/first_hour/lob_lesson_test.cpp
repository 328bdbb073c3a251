// The second lesson hides the opponent behind a hill. A newcomer who has learnt to shoot at what they see
// does what the lesson shows, and lobs a shot over it.
#include <gtest/gtest.h>

#include "game/battle/participant/aim_control.h"
#include "game/battle/participant/path_preview.h"
#include "game/battle/participant/support.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/first_hour/pilot.h"

namespace apsis {
namespace {

using testing::HasSubstr;

constexpr int kTurnsToHit = 2;
constexpr double kMissPx = 5;

bool isHit(const BattleItemPlayer& opponent) {
    const Value abilities = opponent.abilities();
    return !opponent.inPlay() || abilities["health"].numberOr(0) < abilities["ini_health"].numberOr(0);
}

TEST(LobLesson, ANewcomerWhoFollowsTheArrowHitsTheOpponentBehindTheHill) {
    GameDriver game;
    Pilot pilot(game);
    skipTheTalkAndFlyOut(game);
    game.tap(byTag(MainCity::kPlayButtonTag));
    pilot.fight();
    EXPECT_THAT(pilot.allRead(), HasSubstr("выстрелит сама")) << "the first lesson says that time runs out";
    pilot.readPages();

    const Ref<MainBattle> battle = startLesson(game, "noob2");
    const Ref<BattleItemPlayer> me = battle->current_player_me;
    BattleItemPlayer& opponent = opponentIn(*battle);
    game.waitFor(byTextPart("Капсула умеет прыгать"));
    // Towards the opponent, to the foot of the hill.
    game.tap(byTag("weapspr_jumper"));
    shootAt(game, *battle, me->localToGlobal() + Point(150, -100));

    game.waitFor(byTextPart("Теперь выбери"));
    game.tap(byTag("weapspr_pistol"));
    aimAt(game, opponent.localToGlobal());
    EXPECT_FALSE(me->preview().isLastPathTargeted2Enemy())
        << "a shot straight at the opponent meets the hill";

    for (int turn = 0; turn < kTurnsToHit && !isHit(opponent); ++turn) {
        game.waitFor(byTextPart("Холм заслоняет"));
        // The arrow's point, wherever it has bobbed to.
        const Rect arrow =
            game.waitFor(byPicture("tutorial_arrow").inside(byTag("lob_place")))->boundsIn(nullptr);
        const Point point = wholePixels(Point(arrow.center().x, arrow.bottom()));
        // A hand a little off still finds the ring.
        for (const Point miss :
             {Point(0, -kMissPx), Point(kMissPx, 0), Point(0, kMissPx), Point(-kMissPx, 0)}) {
            aimAt(game, point + miss);
            EXPECT_TRUE(me->preview().isLastPathTargeted2Enemy())
                << "the ring shows " << miss.x << "," << miss.y;
        }
        aimAt(game, point);
        if (turn == 0) game.picture("battle_lob_lesson");
        EXPECT_TRUE(me->preview().isLastPathTargeted2Enemy()) << "the ring shows on the opponent";
        const int sent = std::ssize(game.server().commands("user_event_zarvo"));
        game.tapAt(point);
        game.waitUntil("the shot goes",
                       [&] { return std::ssize(game.server().commands("user_event_zarvo")) > sent; });
        waitForNextTurn(game, *battle, battle->combat_sturn);
        game.wait(1000);
    }
    EXPECT_TRUE(isHit(opponent)) << "within " << kTurnsToHit << " turns";
}

// Keys that raise the path are not undone by the click that fires it, and a new turn aims where the pointer
// is now, not where it was beside the capsule before the capsule moved.
TEST(LobLesson, TheKeysAimAsShownAndANewTurnFollowsThePointerWhereItIs) {
    GameDriver game;
    Pilot pilot(game);
    skipTheTalkAndFlyOut(game);
    game.tap(byTag(MainCity::kPlayButtonTag));
    pilot.fight();
    pilot.readPages();

    const Ref<MainBattle> battle = startLesson(game, "noob2");
    const Ref<BattleItemPlayer> me = battle->current_player_me;
    const AimControl& aim = me->aim();
    game.waitFor(byTextPart("Капсула умеет прыгать"));
    game.tap(byTag("weapspr_jumper"));
    const Point pointer = me->localToGlobal() + Point(90, -200);
    aimAt(game, pointer);
    game.pressKey(Key::kA);
    game.pressKey(Key::kW);
    game.wait(300);
    const double rot = aim.rot();
    const std::size_t sent = game.server().commands("user_event_zarvo").size();
    game.tapAt(pointer);
    game.waitUntil("the jump goes", [&] { return game.server().commands("user_event_zarvo").size() > sent; });
    EXPECT_DOUBLE_EQ(game.server().commands("user_event_zarvo").back()["phys_rot"].toNumber(), rot);
    waitForNextTurn(game, *battle, 0);

    game.wait(1000);
    ASSERT_GT(distance(me->localToGlobal() + Point(90, -200), pointer), 50) << "the capsule has moved";
    std::vector<Point> path = me->preview().dots();
    path.insert(path.begin(), me->position());
    EXPECT_LT(distanceToPath(battle->fg_field->globalToLocal(pointer), path), 10)
        << "the path passes through the pointer as it lies now";
}

}  // namespace
}  // namespace apsis
