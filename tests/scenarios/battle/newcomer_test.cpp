/*
 * Follows a beginner from the first lesson to the early battles, against the real server. The
 * lessons check that aiming, shooting and jumping do what the pages teach, and that the preview
 * matches the bullet's flight. The other tests share one concern: an open page does not stop the
 * turn's clock, whether the player is in a lesson, among bots or facing another person.
 */
#include <gtest/gtest.h>

#include "base/number.h"
#include "data/game_db.h"
#include "game/battle/participant/path_preview.h"
#include "game/social/menu_chat.h"
#include "scenarios/battle/battle_steps.h"
#include "support/city_steps.h"
#include "support/two_clients.h"

namespace apsis {
namespace {

// Fires, and gives how far the bullet strays from the preview at most.
double strayOfShot(GameDriver& game, const MainBattle& battle, Point target) {
    const Ref<BattleItemPlayer> me = battle.current_player_me;
    std::vector<Point> path = me->preview().dots();
    // The dots are copied before the shot, and the capsule's own place is put in front. Without it
    // the stretch from the capsule to the first dot would count as straying.
    path.insert(path.begin(), me->position());
    game.tapAt(target);
    game.waitUntil("the bullet flies", [&] { return !me->activeBullets().empty(); });

    double stray = 0;
    for (int frame = 0; !me->activeBullets().empty(); ++frame) {
        // Each frame takes the bullet's distance from the nearest part of the path, and the
        // largest of these is the result. Only the first bullet is followed.
        stray = std::max(stray, distanceToPath(me->activeBullets()[0].spr->position(), path));
        frame == 25 ? game.picture("battle_first_shot", 0) : game.tick();
    }
    return stray;
}

TEST(Newcomer, LearnsToShootAndThenToJump) {
    GameDriver game;
    skipTheTalkAndFlyOut(game);

    Ref<MainBattle> battle = startLesson(game, "noob");
    game.picture("battle_first_lesson");
    closeTutorialPages(game);
    game.waitFor(byText(_lh("TUTORIAL.BATTLE.CMB0_INF1")));
    aimAt(game, {200, 250});
    // A tap at this spot moves the lesson on to its next text, but it must not send a move, as the
    // check on the server's commands shows.
    game.tapAt({200, 250});
    game.waitFor(byText(_lh("TUTORIAL.BATTLE.CMB0_INF3")));
    EXPECT_TRUE(game.server().commands("user_event_zarvo").empty());

    aimAt(game, placeOfOpponent(*battle));
    game.picture("battle_first_aim");
    EXPECT_LT(strayOfShot(game, *battle, placeOfOpponent(*battle)), 4);
    // The bullet may be gone before the turn is over, so this waits for the counter to leave 0.
    waitForNextTurn(game, *battle, 0);
    // Up to four more shots, fewer if the battle ends sooner. The opponent's place is read afresh
    // each time, since a hit can move the capsule.
    for (int shot = 0; shot < 4 && !battle->battle_finished; ++shot)
        shootAt(game, *battle, placeOfOpponent(*battle));
    game.waitFor(byTextPart("Первая победа"));
    closeResults(game, "BATTLE.WIN");
    closeTutorialPages(game);

    battle = startLesson(game, "noob2");
    game.waitFor(byTextPart("Капсула умеет прыгать"));
    game.picture("battle_jump_lesson");
    game.tap(byTag("weapspr_jumper"));
    const Point start = battle->current_player_me->position();
    // The target is given relative to the capsule on the screen, up and to the right, while the
    // jump is measured in the field's own coordinates.
    shootAt(game, *battle, battle->current_player_me->localToGlobal() + Point(90, -200));
    EXPECT_GT(distance(battle->current_player_me->position(), start), 50);
    game.waitFor(byTextPart("Теперь выбери"));

    // The win is booked by the server, so its work has to finish before the stored player is read.
    game.waitForServer();
    EXPECT_EQ(game.storedPlayer().props["battles_noob_win"].toInt(), 1);
    EXPECT_EQ(game.user().getArtfCountByArtkTypes({Constants::ARTKTYPE_CAPSL}), 0)
        << "each battle takes a capsule";
}

// The record holds the battles already fought, one less than the coming one: pilotBefore(20) gives
// 19.
GameOptions pilotBefore(int battle, const std::string& uid = "pilot", const std::string& name = "Кира") {
    const Value record = Value::record({{"battles", battle - 1}, {"ui_capartkid", 200}});
    return {.player = veteran({.items = {"3x200"}, .name = name, .props = record}), .uid = uid};
}

// A page is read on the turn's time, in a lesson as among bots: the countdown goes on once a second, and the
// capsule fires by itself when it runs out.
void expectTheTurnToRunWhileAPageIsRead(GameDriver& game, const MainBattle& battle) {
    ASSERT_TRUE(GameTutorial::isTutorialDialogActive());
    const int seconds = battle.turntime_sec;
    game.wait(10'000);
    // Ten seconds of waiting should take ten from the countdown. The tolerance of 1 covers a
    // second that is just ticking over.
    EXPECT_NEAR(battle.turntime_sec, seconds - 10, 1) << "the countdown runs while the page is read";
    // The limit is generous, as ten seconds have already passed: from 20 seconds, 10 remain and up
    // to 21 are allowed.
    game.waitUntil("the turn runs out", [&] { return battle.turntime_sec == 0; }, (seconds + 1) * 1000);
    waitForNextTurn(game, battle, 0);
    const std::vector<Value> moves = game.server().commands("user_event_zarvo");
    ASSERT_EQ(moves.size(), 1u) << "the automatic move";
    // The move has to belong to the first turn, which shows that the capsule fired in time and not
    // a turn late.
    EXPECT_EQ(moves[0]["turn"], 0);
    EXPECT_FALSE(battle.battle_finished);
}

TEST(Newcomer, ReadsTheFirstLessonsPagesOnTheTurnsTime) {
    GameDriver game;
    skipTheTalkAndFlyOut(game);
    const Ref<MainBattle> battle = startLesson(game, "noob");
    game.waitFor(byTag(GameTutorial::SPRITE_TAG));
    expectTheTurnToRunWhileAPageIsRead(game, *battle);
}

TEST(Newcomer, ReadsThePageOfTheFourthBattleAmongBotsOnTheTurnsTime) {
    GameDriver game(pilotBefore(Constants::FEAT_CMB_INVIS1T));
    game.logIn();
    goToCity(game);
    tapLocation(game, 0);
    const Ref<MainBattle> battle = waitForBattle(game);
    game.waitFor(byTextPart("Учёба кончилась"));
    game.picture("battle_fourth_page");
    expectTheTurnToRunWhileAPageIsRead(game, *battle);
}

TEST(Newcomer, KeepsNoOtherPlayerWaitingWhileReadingAPage) {
    // Both clients play on one server. Kira is due to see the page, while Boris has 19 battles
    // behind him.
    TwoClients players(pilotBefore(Constants::FEAT_CMB_INVIS1T), pilotBefore(20, "boris", "Борис"));
    GameDriver& kira = players.first();
    kira.logIn();
    goToCity(kira);
    players.second([](GameDriver& boris) {
        boris.logIn();
        goToCity(boris);
        tapLocation(boris, 0);
    });
    tapLocation(kira, 0);
    const Ref<MainBattle> battle = waitForBattle(kira);
    // Unless the two really share a battle, the rest would say nothing about keeping another
    // player waiting.
    ASSERT_TRUE(battle->findParticipant(MenuChat::channelOf("boris")));
    kira.waitFor(byTextPart("Учёба кончилась"));
    const int seconds = battle->turntime_sec;
    const std::string own = battle->current_player_me->id();
    // The server's list holds the moves of both players, so hers are picked out by channel.
    const auto hasMoved = [&] {
        return std::ranges::any_of(kira.server().commands("user_event_zarvo"),
                                   [&](const Value& move) { return move["channel"].text() == own; });
    };
    kira.waitUntil("her automatic move goes while she reads", hasMoved, 40'000);
    EXPECT_LT(battle->turntime_sec, seconds) << "her countdown runs";
    // The page is still open after her move went out, so closing it was not what set the turn
    // going.
    EXPECT_TRUE(kira.sees(byTextPart("Учёба кончилась")));
    kira.waitUntil("the turn is played for both", [&] { return battle->combat_sturn > 0; }, 40'000);
}

}  // namespace
}  // namespace apsis
