// The moves that scenarios make in battles against the real server.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/json.h"
#include "base/number.h"
#include "core/i18n.h"
#include "game/battle/main_battle.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/station/station_steps.h"
#include "support/city_steps.h"

namespace apsis {

// Replaces the rules of every queue; content/config/arena.py has the keys.
inline void stageBattles(GameDriver& game, const Value& rules) {
    game.server().service().config().set("srv_battle_staging", rules);
}

// Until the capsules have been beamed down and the weapon panel has flown in.
inline Ref<MainBattle> waitForBattle(GameDriver& game) {
    game.waitForScreen(Constants::UISTATE_MAINBTL);
    waitForOpenShutters(game);
    game.wait(3500);
    return MainBattle::onStage();
}

inline void closeTutorialPages(GameDriver& game) {
    game.waitFor(byTag(GameTutorial::SPRITE_TAG));
    while (GameTutorial::isTutorialDialogActive()) {
        game.tap(byText(_l("LABEL.TUTORIAL.NEXT")));
        game.wait(300);
    }
}

// A newcomer who leaves the first talk at once, leaves the station and reads the city's first pages.
inline void skipTheTalkAndFlyOut(GameDriver& game) {
    game.logIn();
    game.waitFor(byPicture("btmini_exit"));
    waitForOpenShutters(game);
    game.tap(byPicture("btmini_exit"));
    game.waitFor(byTag(StationRoom::kExitButtonTag));
    waitForOpenShutters(game);
    game.tap(byTag(StationRoom::kExitButtonTag));
    game.tap(byText(_l("OK")));
    closeTutorialPages(game);
    goToCity(game);
    closeTutorialPages(game);
}

// From the city's big button, which sends a newcomer into the next lesson.
inline Ref<MainBattle> startLesson(GameDriver& game, const char* queue) {
    game.tap(byTag(MainCity::kPlayButtonTag));
    game.waitFor(byTag(MainCity::BTLLOOK_SPRITE_TAG));
    EXPECT_FALSE(game.sees(byPicture("btmini_exit"))) << "the lookup cannot be cancelled";
    const Ref<MainBattle> battle = waitForBattle(game);
    EXPECT_EQ(game.server().commands("rt_init").back()["queue_id"].text(), queue);
    EXPECT_FALSE(game.sees(byPicture("defbt_exit3")));
    return battle;
}

// The other side's capsule of a duel, such as a bot or the lesson's opponent.
inline BattleItemPlayer& opponentIn(const MainBattle& battle) {
    for (const Ref<BattleItemPlayer>& player : battle.participants()) {
        if (player->isme == BattleItemPlayer::kOther) return *player;
    }
    throw std::runtime_error("the battle has no opponent");
}

inline Point placeOfOpponent(const MainBattle& battle) {
    for (const Ref<BattleItemPlayer>& player : battle.participants()) {
        if (player->isme == BattleItemPlayer::kOther && player->inPlay()) return player->localToGlobal();
    }
    return {};
}

inline void aimAt(GameDriver& game, Point point) {
    game.moveTo(point);
    game.wait(1000);
}

inline void waitForNextTurn(GameDriver& game, const MainBattle& battle, int turn) {
    game.waitUntil("the turn is over", [&] { return battle.combat_sturn > turn || battle.battle_finished; });
}

inline void shootAt(GameDriver& game, const MainBattle& battle, Point point) {
    aimAt(game, point);
    const int turn = battle.combat_sturn;
    game.tapAt(point);
    waitForNextTurn(game, battle, turn);
}

// How far a point lies from a line through the points, all in the same coordinates.
inline double distanceToPath(Point point, const std::vector<Point>& path) {
    double nearest = kInfinity;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Point step = path[i] - path[i - 1];
        const Point offset = point - path[i - 1];
        const double along = std::clamp(
            (offset.x * step.x + offset.y * step.y) / (step.x * step.x + step.y * step.y), 0.0, 1.0);
        nearest = std::min(nearest, distance(offset, step * along));
    }
    return nearest;
}

// `title_key` is "BATTLE.WIN" or "BATTLE.LOOSE".
inline void closeResults(GameDriver& game, const char* title_key) {
    game.waitFor(byText(_l(title_key)));
    game.tap(byText(_l("LABEL.DIALOG_CLOSE")));
    waitForOpenShutters(game);
}

}  // namespace apsis
