// The queues' rules as a player meets them. A bot of middling skill stands in for the player.
#include "server/battle/roster.h"
#include "server/battle/rules.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

// Bots fight whole battles under the rules of each queue, and the averages are held against bounds
// on wins and on time. The function play runs the battles of one queue and returns the averages
// for one battle; the tests add these up or compare them. Experience is worked out from the rules'
// rewards, so the tests themselves derive how long a level takes.
constexpr double kPlayerSkill = 0.7;
constexpr int kBattles = 30;
constexpr double kAimingSeconds = 8;
constexpr double kSecondsBetweenBattles = 60;

struct Average {
    double wins = 0;
    // Starts with the wait between battles, so that play only adds the turns.
    double seconds = kSecondsBetweenBattles;
    double experience = 0;
};

Average play(World& world, const std::string& queue, int capsule_id) {
    const Value rules = rulesOfQueue(world, queue);
    const Ticket ticket = {.uid = "kira",
                           .channel = "kira",
                           .queue = queue,
                           .capsule_id = capsule_id,
                           .abils = "meh_hset=repair"};
    Average average;
    for (int round = 0; round < kBattles; ++round) {
        Battle battle(setUpBattle(world, {queue, {ticket}}, rules));
        // Kept as a reference into the battle, because the winner is recognised below by its
        // address.
        Fighter& player = battle.fighters.front();
        player.pilot = Pilot{.skill = kPlayerSkill};
        // Ends once the player is out, even if others fight on. A turn that lasts 4,000 ms counts
        // as 8 + 4 seconds, and adds 12 / 30 = 0.4 to the average.
        while (player.isFighting())
            average.seconds += (kAimingSeconds + battle.playTurn().duration_ms / 1000.0) / kBattles;
        const bool won = battle.winner() == &player;
        const Value rewards = rules["rewards"];
        average.wins += (won ? 1.0 : 0.0) / kBattles;
        average.experience += (rewards[won ? "win" : "loss"]["exp"].toNumber() +
                               player.kills * rewards["kill"]["exp"].toNumber()) /
                              kBattles;
    }
    return average;
}

using Balance = ServiceTest;

TEST_F(Balance, ANewcomerWinsAtFirstAndReachesEveryLocationInHalfAnHour) {
    join("kira");
    service.edit([](World& world) {
        double seconds = 0;
        double experience = 0;
        for (const char* queue : {"noob", "noob2", "def_noob"}) {
            const Average average = play(world, queue, 200);
            // Of 30 battles, 26 wins pass (0.867) and 25 do not (0.833).
            EXPECT_GT(average.wins, 0.85) << queue;
            seconds += average.seconds;
            experience += average.experience;
        }
        // The highest level that any location asks for; one that names none counts as level 1.
        int level = 1;
        for (const Value& location : world.config["__rt_zarvo_locs"].items())
            level = std::max(level, location["lvlmin"].intOr(1));
        const Average usual = play(world, "def", 200);
        EXPECT_GT(usual.wins, 0.5);
        // The experience still missing, divided by that of a usual battle, gives the battles left.
        // If 1,000 were missing at 50 a battle of 80 seconds, that would be 20 battles and 1,600
        // seconds, within the 1,800 allowed.
        seconds += (world.config.experienceFor(level) - experience) / usual.experience * usual.seconds;
        EXPECT_LT(seconds, 30 * 60);
    });
}

TEST_F(Balance, TheLaterQueuesCanBeWonAndLost) {
    join("kira");
    service.edit([](World& world) {
        for (const auto& [queue, capsule_id] :
             {std::pair{"def2", 201}, {"def3", 204}, {"def4", 205}, {"hdeb", 204}}) {
            // Bounded on both sides: a queue that is nearly always won fails as surely as one that
            // is nearly always lost.
            EXPECT_THAT(play(world, queue, capsule_id).wins,
                        testing::AllOf(testing::Gt(0.2), testing::Lt(0.9)))
                << queue;
        }
    });
}

}  // namespace
}  // namespace apsis::server
