// The colour duel as a quest's trial: it opens over the tasks' layer, behind closed shutters.
#include "data/constants.h"
#include "display/state_man.h"
#include "game/battle/shutters.h"
#include "game/minigames/mini_game_colours.h"
#include "game/quests/game_quests.h"

namespace apsis {

void GameQuests::startColorGame(ColorGameParams parms) {
    const auto game =
        MiniGameColours::startGame(zunStateMan::overlayLayer(Constants::UISTATE_USERTASKS), parms);
    Shutters::closeShutters();
    game->addOnRemovedFromStage([] { Shutters::openShutters(); });
}

}  // namespace apsis
