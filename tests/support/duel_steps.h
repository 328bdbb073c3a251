// Plays a colour duel through its panel, as a player would.
#pragma once

#include "game/minigames/mini_game_colours.h"
#include "game/widgets/game_tutorial.h"
#include "support/game_driver.h"

namespace apsis {

enum class DuelPlay { kGreedy, kHopeless };

inline Ref<MiniGameColours> waitForDuel(GameDriver& game) {
    return game.waitFor(byTag(MiniGameColours::kTag)).as<MiniGameColours>();
}

inline Query duelSlot(int color) {
    return byTag("minigC_colr" + std::to_string(color) + "p1");
}

// Picks the colour that captures the most cells, or the fewest.
inline void playDuelTurn(GameDriver& game, DuelPlay style) {
    const Ref<MiniGameColours> dialog = waitForDuel(game);
    FloodDuel duel = dialog->duel();
    std::vector<std::pair<int, int>> gains;
    for (int color = 0; color < duel.settings().colors; ++color) {
        if (!duel.isBarred(FloodDuel::kPlayer, color))
            gains.emplace_back(duel.makeATurn(FloodDuel::kPlayer, color, true), color);
    }
    std::sort(gains.begin(), gains.end());
    const Ref<Node> slot =
        game.waitFor(duelSlot((style == DuelPlay::kGreedy ? gains.back() : gains.front()).second));
    // The slots pulse, so they never come to rest for `tap`.
    game.wait(800);
    GameTutorial::cancelAllTutors();
    game.tapAt(slot->boundsIn(nullptr).center());
}

// Until the duel has closed. Greedy play is sure to win only against a `dumpness` of 100 and a low target.
inline FloodDuel::Outcome playDuel(GameDriver& game, DuelPlay style) {
    constexpr int kMostTurns = 100;
    const Ref<MiniGameColours> dialog = waitForDuel(game);
    const FloodDuel& duel = dialog->duel();
    for (int turn = 0; turn < kMostTurns && !duel.isOver(); ++turn) {
        playDuelTurn(game, style);
        game.waitUntil("the AI has moved",
                       [&] { return duel.isOver() || duel.active_p() == FloodDuel::kPlayer; });
    }
    game.waitUntilGone(byTag(MiniGameColours::kTag));
    return duel.win_state();
}

}  // namespace apsis
