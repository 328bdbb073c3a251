// The moves that scenarios make in battles against the real server.
#pragma once

#include <string>

#include "base/json.h"
#include "core/i18n.h"
#include "game/battle/main_battle.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/station/station_steps.h"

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

// `title_key` is "BATTLE.WIN" or "BATTLE.LOOSE".
inline void closeResults(GameDriver& game, const char* title_key) {
    game.waitFor(byText(_l(title_key)));
    game.tap(byText(_l("LABEL.DIALOG_CLOSE")));
    waitForOpenShutters(game);
}

}  // namespace apsis
