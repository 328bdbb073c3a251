/*
 * Registers the battle and battle editor rooms, then fills session, UI and host hooks with battle
 * functions. Code that calls a hook thus needs no battle header. Lambdas stand where a hook's
 * parameters differ from the function's or an argument is fixed here.
 */
#include "app/host/hooks.h"
#include "app/wiring/wiring.h"
#include "data/artikul.h"
#include "data/constants.h"
#include "game/battle/main_battle.h"
#include "game/battle/main_bf_editor.h"
#include "game/battle/rt_core.h"
#include "session/hooks.h"
#include "ui/hooks.h"

namespace apsis {

void wireBattle() {
    addRoom(Constants::UISTATE_MAINBTL, &MainBattle::stateController);
    addRoom(Constants::UISTATE_BFEDITOR, &MainBFEditor::stateController);

    SessionHooks& session = sessionHooks();
    session.isStvorkiActive = &MainBattle::isStvorkiActive;
    session.closeStvorki = [] { MainBattle::closeShutters(false); };
    session.openStvorki = [] { MainBattle::openShutters(); };
    session.getGameMot = &RtCore::getGameMot;

    uiHooks().constructKamuUI = [](TArtikul* camouflage) {
        return BattleItemPlayer::constructKamuUI(camouflage);
    };
    uiHooks().capsuleSkillIcons = [](TArtikul* capsule, int ww) {
        // A null capsule is looked up as id 0, and the null itself is still passed on to
        // getCapsuleSkills().
        const int id = capsule ? capsule->artikul_id : 0;
        return BattleItemPlayer::getCapsuleSkills(capsule,
                                                  BattleItemPlayer::getCapsuleAbils(nullptr, id).abils, ww);
    };

    hostHooks().onRealTimeMessage = &RtCore::onServerMessage;
    // The hook's user is not used: RtCore is given only the period.
    hostHooks().getKillsPerPeriod = [](TUser*, int period_sec) {
        return RtCore::getKillsPerPeriod(period_sec);
    };
}

}  // namespace apsis
