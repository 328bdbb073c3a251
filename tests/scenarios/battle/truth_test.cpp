// A battle shows what happens and nothing else: who is hidden stays hidden, and a win that nobody shot is not
// praised as a shot.
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/i18n.h"
#include "game/battle/participant/pilot_face.h"
#include "scenarios/battle/battle_steps.h"
#include "support/city_steps.h"

namespace apsis {
namespace {

using testing::HasSubstr;
using testing::Not;

// Past the newcomers' battles, where the other capsules stay hidden until the first turn is played.
constexpr int kBattlesFought = 4;
// Enough for every phrase to come up.
constexpr int kPhraseDraws = 60;

TEST(BattleTruth, AHiddenPilotStaysHiddenAndACaveInWinIsNotCalledAShot) {
    GameDriver game(
        {.player = veteran({.items = {"3x200"},
                            .props = Value::record({{"battles", kBattlesFought}, {"ui_capartkid", 200}})})});
    game.logIn();
    goToCity(game);
    stageBattles(game, parseJson(R"({"fields": ["firing_range"], "seats": 2, "shuffle": false, "sides": false,
        "turn_limit": 1, "crystals": 0, "bonuses": 0, "bots": [{"capsule": 200, "skill": 0, "abils": {"health": 5}}]})"));
    tapLocation(game, 0);
    const Ref<MainBattle> battle = waitForBattle(game);
    BattleItemPlayer& bot = opponentIn(*battle);
    game.wait(2000);
    ASSERT_EQ(bot.alpha(), 0) << "the bot is hidden until the first turn is played";
    ASSERT_TRUE(bot.face().sprite());
    EXPECT_EQ(bot.face().sprite()->alpha(), 0) << "and so is its pilot";

    const Ref<BattleItemPlayer> me = battle->current_player_me;
    shootAt(game, *battle, me->localToGlobal() + Point(-150, -250));
    game.wait(1000);
    EXPECT_GT(bot.face().sprite()->alpha(), 0) << "both show once the turn is played";
    while (!battle->battle_finished) shootAt(game, *battle, me->localToGlobal() + Point(-150, -250));

    const Ref<Node> phrase = game.waitFor(byTextPart("Собираем трофеи"));
    game.picture("battle_cave_in_win", 500);
    EXPECT_THAT(*shownText(*phrase), Not(HasSubstr("выстрел")));
    int praised = 0;
    for (int draw = 0; draw < kPhraseDraws; ++draw) praised += contains(_l("BATTLE.WINPHRASE"), "выстрел");
    EXPECT_EQ(praised, 0) << "no phrase praises a shot";
    game.waitFor(byTextPart("Сбито капсул: 0"));
    closeResults(game, "BATTLE.WIN");
}

}  // namespace
}  // namespace apsis
