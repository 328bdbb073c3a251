/*
 * Plays the rounds of a betting pool: players enter it, viewers stake coins on them, and the round
 * ends in a withdrawal, a settled battle or nothing at all. Requests go through the API clients,
 * while the clock is moved by pass() and the battle is held and settled directly on the world
 * through service.edit(). The balances at the end tell whether each stake was kept, returned or
 * paid out.
 */
#include "server/api/tournament.h"

#include "server/service_fixture.h"

namespace apsis::server {
namespace {

// The name must be the same as "totalizator" in the configuration below.
constexpr char kPool[] = R"({"cluster": "cup"})";

class Tournament : public ServiceTest {
protected:
    // Simulated players are off, so that only those who join here can be in the pool. A round is
    // due 600 seconds in, one stake may lie on each entrant, and the prize is 12 crystals.
    Tournament()
        : ServiceTest(
              {.config = json(R"({"__rt_zarvo_locs": [{"queue": "htot", "totalizator": "cup", "win_mreal": 12,
                           "stackes": [30], "stakes_max": 1, "tsperiod_sec": {"periods_h": 1, "offset": 600}}]})"),
               .simulated_players = false}) {
        kira.ask("totz_add_player", kPool);
        tim.ask("totz_add_player", kPool);
    }

    // The stake of kind 30 costs 50 coins, as the balances show: 60 before and 10 after.
    Value stake(const ApiClient& viewer, const char* entrant) {
        return viewer.call(
            "totz_add_viewer",
            Value::record({{"cluster", "cup"}, {"on_uid", entrant}, {"artk_id", 30}, {"game_mot", "m"}}));
    }
    int coins(const char* uid) { return service.player(uid).money_game; }

    ApiClient kira = join("kira", {.money_real = 0});
    ApiClient tim = join("tim", {.money_real = 0});
    ApiClient lada = join("lada", {.money_game = 60});
    ApiClient oleg = join("oleg", {.money_game = 60});
};

TEST_F(Tournament, StakesAreChargedAndReturnedOnWithdrawal) {
    // 49 coins are one short of the stake.
    EXPECT_EQ(stake(join("poor", {.money_game = 49}), "kira")["error_code"], code(ErrorCode::kNoMoney));
    EXPECT_EQ(stake(lada, "oleg")["error_code"], code(ErrorCode::kNotFound));
    stake(lada, "kira");
    // The limit of one stake counts for an entrant: lada's lies on kira already, yet oleg may
    // still stake on tim.
    EXPECT_EQ(stake(oleg, "kira")["error_code"], code(ErrorCode::kForbidden));
    stake(oleg, "tim");
    EXPECT_EQ(coins("lada"), 10);

    const Value pool = lada.ask("totz_get", kPool);
    EXPECT_EQ(pool["players"], json(R"(["kira", "tim"])"));
    EXPECT_EQ(pool["viewers"]["kira"][0]["who"], "lada");
    // Two entrants and two viewers.
    EXPECT_EQ(pool["users"].size(), 4u);

    // A viewer who withdraws gets her own stake back. When an entrant withdraws, the stakes laid
    // on him go back to their viewers, so oleg is repaid without asking.
    lada.ask("totz_clear_self", kPool);
    tim.ask("totz_clear_self", kPool);
    EXPECT_EQ(coins("lada"), 60);
    EXPECT_EQ(coins("oleg"), 60);
}

TEST_F(Tournament, TheBattlesWinnerIsPaidOnceAndThePoolStartsEmpty) {
    stake(lada, "kira");
    stake(oleg, "tim");
    // One second before the round is due nothing may be running.
    pass(599 * kMsPerSecond);
    service.edit([](World& world) { EXPECT_FALSE(runningTournament(world)); });
    pass(kMsPerSecond);
    service.edit(holdTournament);
    EXPECT_EQ(lada.ask("totz_get", kPool)["players"], Value::list());

    pass(5 * kMsPerMinute);
    // Settling again must pay nothing more: a second payment would leave kira with 24 crystals.
    for (int repeat = 0; repeat < 2; ++repeat)
        service.edit([](World& world) { settleTournament(world, "kira"); });
    EXPECT_EQ(service.player("kira").money_real, 12);
    EXPECT_EQ(service.player("tim").money_real, 0);
    // She had 10 coins left after staking and the won stake brings 150. The loser keeps only his
    // 10.
    EXPECT_EQ(coins("lada"), 160);
    EXPECT_EQ(coins("oleg"), 10);
    EXPECT_EQ(service.player("lada").diary[0]["by_uid"], "system_stake_win");
    EXPECT_EQ(service.player("oleg").diary[0]["by_uid"], "system_stake_loose");
}

// The hour goes by without a call of settleTournament, so the stake comes back and no prize is
// paid.
TEST_F(Tournament, ARoundThatNobodyFightsReturnsItsStakes) {
    stake(lada, "kira");
    pass(kMsPerHour, kMsPerMinute);
    EXPECT_EQ(coins("lada"), 60);
    EXPECT_EQ(service.player("kira").money_real, 0);
}

}  // namespace
}  // namespace apsis::server
