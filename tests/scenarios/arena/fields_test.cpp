/*
 * Runs one battle on each listed field and checks that every capsule can be seen and that a turn
 * gets played. The field is staged first, then the lookup goes into the queue paired with it, and
 * a fixed seed without shuffling keeps the set-up the same from run to run.
 */
#include "arena_scenario.h"

namespace apsis {
namespace {

struct Site {
    const char* queue;
    const char* field;
};

class Battlefield : public ArenaScenario, public testing::WithParamInterface<Site> {};

TEST_P(Battlefield, ShowsEverybodyOnScreenAndPlaysATurn) {
    stage(Value::record({{"fields", Value::list({GetParam().field})}, {"seed", 1}, {"shuffle", false}}));
    startLookup(GetParam().queue);
    waitForArrival();
    game.picture(std::string("field_") + GetParam().field);
    for (const Ref<BattleItemPlayer>& participant : screen().participants()) {
        // The margin of 30 makes a capsule whose middle lies at the very edge of the 1366 by 768
        // screen fail too.
        EXPECT_TRUE(Rect(0, 0, 1366, 768).inflated(-30, -30).contains(participant->localToGlobal()))
            << participant->id();
    }
    aim({"jumper", 1.57, 0.6});
    playTurn();
    EXPECT_EQ(screen().combat_sturn, 1);
}

// Tests are named by field because queues repeat: "def" has bridges, towers and stadium, and names
// within a suite must differ.
INSTANTIATE_TEST_SUITE_P(Arena, Battlefield,
                         testing::Values(Site{"def_noob", "firing_range"}, Site{"noob2", "ridge"},
                                         Site{"def_noob", "meadow"}, Site{"def", "bridges"},
                                         Site{"def2", "glacier"}, Site{"def3", "canyon"},
                                         Site{"def4", "anomaly"}, Site{"hdeb", "foundry"},
                                         Site{"hdeb", "mine"}, Site{"def", "towers"}, Site{"def", "stadium"}),
                         [](const auto& info) { return info.param.field; });

}  // namespace
}  // namespace apsis
