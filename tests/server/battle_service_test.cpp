/*
 * Plays battles against the service the way clients do, and checks what is pushed, paid and
 * refused. A test looks up a battle, lets time pass until the definition arrives, joins, and then
 * alternates moves with more passing time, since turns come by push and not as the answer to a
 * move. Staged rules are set before the lookup, to fix the field, the seats and the seed where a
 * test depends on them. The later fixtures add what duels and tournaments need: waiting for the
 * start, and turns that must be played though nobody moves.
 */
#include "core/string_util.h"
#include "server/api/clans.h"
#include "server/api/tournament.h"
#include "server/battle_fixture.h"

namespace apsis::server {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// Without shuffling, participants stand in the order of their lookups, so the first to look up is
// participant 0. A seat that no player takes goes to a bot.
constexpr const char* kTwoOnTheRange =
    R"({"fields": ["firing_range"], "seats": 2, "shuffle": false, "seed": 1,
    "bonuses": 0, "crystals": 0, "bots": [{"capsule": 203, "skill": 0}], "player_abils": {"uvor": 0, "krit": 0}})";

// The flatter of the two full-force pistol shots from the first participant to the second.
std::string shotAtOpponent(const Value& definition) {
    const Value players = definition["players_info_obj"];
    const double x = players[1]["phys_x"].toNumber() - players[0]["phys_x"].toNumber();
    const double y = players[1]["phys_y"].toNumber() - players[0]["phys_y"].toNumber();
    // The square of a full-force pistol shot's speed; `g` is the downward pull in the same units.
    const double v2 = 500 * 500;
    const double g = 290;
    // Solves the parabola for the tangent of the angle; the minus before the root picks the
    // flatter solution. For x = 300 and y = 0 the root is about 234374, so the tangent is 15626 /
    // 87000 = 0.18 and the angle 0.178. It needs an opponent to the right of the shooter (x > 0)
    // and within reach, as the root must not be of a negative number.
    const double rot = std::atan((v2 - std::sqrt(v2 * v2 - g * (g * x * x + 2 * y * v2))) / (g * x));
    return toJson(Value::record({{"phys_rot", rot}, {"phys_force", 1}}));
}

TEST_F(BattleTest, ANewcomerWinsTheFirstBattleAndIsPaidOnce) {
    Duellist kira = arrive("kira");
    Value clan;
    service.edit([&](World& world) { clan = foundClan(world, world.players.get("kira")); });
    // Taken after the clan is founded, so that whatever founding changes is not mistaken for the
    // battle's doing.
    const Player before = service.player("kira");
    EXPECT_EQ(kira.lookUp("noob", R"({"client_meta": "nick[[Кира]];", "playside": "2"})")["error"], 0);
    passSeconds(1);

    const Value players = kira.definition()["players_info_obj"];
    ASSERT_EQ(players.size(), 2u);
    EXPECT_EQ(players[0]["id"], kira.api.channel());
    const std::string card = players[0]["client_meta"].text();
    // The client's own nick stands at the end of the card, so whoever reads the first one gets the
    // name from the record.
    EXPECT_EQ(zunStringUtil::between(card, "nick[[", "]]"), "kira") << "the nick of the record comes first";
    EXPECT_THAT(card, testing::EndsWith("nickcl[[]];nick[[Кира]];"));
    EXPECT_EQ(players[0]["abils_obj"]["playside"], 2);
    EXPECT_EQ(players[0]["abils_obj"]["ini_jumper"], -1);
    EXPECT_THAT(players[1]["id"].text(), testing::HasSubstr("#bot#"));

    // Joining twice gives the same answer, token included, and the next line shows that just one
    // entry item was taken for both.
    EXPECT_EQ(kira.join(), kira.join());
    EXPECT_EQ(service.player("kira").countOf(200), before.countOf(200) - 1);

    // Runs until a change reports somebody's state, in at most five turns. Every shot is aimed by
    // the places in the definition, which are those at the start of the battle.
    while (kira.changes("state").empty()) {
        ASSERT_LT(kira.turns().size(), 5u);
        EXPECT_FALSE(kira.move(shotAtOpponent(kira.definition())).has("turn_changes"));
        passSeconds(1);
    }
    // State 12 marks the winner.
    EXPECT_EQ(kira.changes("state").back(), Value::record({{"id", kira.api.channel()}, {"state", 12}}));

    const Value result = kira.query();
    EXPECT_EQ(result["winner"], 1);
    EXPECT_EQ(result["kills"], 1);
    EXPECT_EQ(result["queue"], "noob");
    // The second query comes before the player is read again, so a payment made for each query
    // would break the sums below.
    EXPECT_EQ(kira.query(), result);
    const Player after = service.player("kira");
    EXPECT_GT(after.experience, before.experience);
    EXPECT_EQ(after.experience, before.experience + result["bonus_exp"].toInt());
    EXPECT_EQ(after.money_game, before.money_game + result["bonus_game"].toInt());

    service.edit([&](World& world) {
        EXPECT_EQ(world.documents.open("clan", clan["clan_id"].text())["stats"]["stat_wins"], 1);
    });

    // Has a login of their own but the winner's battle id and token, which together are not enough
    // to read the result.
    Duellist thief = arrive("thief");
    thief.battle_id = kira.battle_id;
    thief.token = kira.token;
    EXPECT_NE(thief.query()["error"], 0);
}

TEST_F(BattleTest, StartsNoBattleForALookupThatIsBadDroppedOrForgotten) {
    const Duellist kira = arrive("kira", {.items = {"110|loot"}});
    // An item the player does own, but not one that this queue accepts as an entry.
    const std::string part =
        toJson(Value::record({{"entry_artf", kira.api.stack(110)["id"].toText() + "|del"}}));
    EXPECT_NE(kira.lookUp("nowhere")["error"], 0);
    EXPECT_NE(kira.lookUp("def", R"({"entry_artf": "999|del"})")["error"], 0);
    EXPECT_NE(kira.lookUp("def", part)["error"], 0);
    EXPECT_NE(kira.lookUp("htot")["error"], 0);

    // Valid this time, so it is the drop that keeps the battle from starting. The 60 seconds are
    // far more than the 5 in which meet() gets a battle from this queue.
    EXPECT_EQ(kira.lookUp("def")["error"], 0);
    kira.api.ask("rt_drop");
    passSeconds(60);
    EXPECT_EQ(kira.lookUp("def")["error"], 0);
    // A second login of the same player makes the service forget the lookup that is still waiting.
    stranger("kira").logIn();
    passSeconds(60);
    EXPECT_THAT(kira.inbox->all("battle_id"), IsEmpty());
}

TEST_F(BattleTest, NobodyFightsUnderAnotherPlayersId) {
    Duellist kira = arrive("kira");
    // The refid names somebody else, and the lookup is refused as a whole: the answer holds no
    // record. With the player's own id, below, it is accepted.
    EXPECT_FALSE(kira.lookUp("noob", R"({"client_meta": "lvl[1];refid[tim];"})").isRecord());
    passSeconds(5);
    EXPECT_TRUE(kira.definition().isMissing());
    EXPECT_EQ(kira.lookUp("noob", R"({"client_meta": "lvl[1];refid[kira];"})")["error"], 0);
}

TEST_F(BattleTest, AddsTheBonusesOfTheLookupWithinLimits) {
    const Duellist kira = arrive("kira");
    // Asks for a uvor above the limit, a negative number of bumpers, and health disguised as a
    // weapon.
    kira.lookUp("noob",
                R"({"abils": "meh_health=20,meh_krit=9,meh_uvor=900,meh_weapname1=granat,meh_weapvalu1=4,)"
                R"(meh_weapname2=bumper,meh_weapvalu2=-1,meh_weapname3=health,meh_weapvalu3=30"})");
    passSeconds(1);
    const Value abils = kira.definition()["players_info_obj"][0]["abils_obj"];
    EXPECT_EQ(abils["ini_health"], 120);
    EXPECT_EQ(abils["krit"], 9);
    // Cut down from 900, while the krit of 9 above passes unchanged.
    EXPECT_EQ(abils["uvor"], 60);
    EXPECT_EQ(abils["ini_granat"], 4);
    // The -1 that was asked for does not get through.
    EXPECT_EQ(abils["bumper"], 3);
}

TEST_F(BattleTest, TwoPlayersMeetAndTheirLastMovesArePlayedTogether) {
    Duellist kira = arrive("kira");
    Duellist tim = arrive("tim");
    meet({&kira, &tim});
    ASSERT_EQ(kira.battle_id, tim.battle_id);
    // The two players and two more who fill the seats.
    EXPECT_EQ(kira.definition()["players_info_obj"].size(), 4u);

    kira.move();
    // Still for turn 0, as no turn has been pushed, so it replaces the pistol shot.
    kira.move(R"({"phys_weapon": "fortify"})");
    passSeconds(5);
    // One player's move is not enough: the turn waits for the other, whose move then completes it
    // within a second.
    EXPECT_THAT(kira.turns(), IsEmpty());
    tim.move();
    passSeconds(1);
    ASSERT_THAT(kira.turns(), SizeIs(1));
    EXPECT_EQ(kira.turns(), tim.turns());
    EXPECT_EQ(kira.changes("phys_weapon")[0]["phys_weapon"], "fortify");
}

TEST_F(BattleTest, BadMovesAreClampedOrRefusedAndStallNobody) {
    stage(kTwoOnTheRange);
    Duellist kira = arrive("kira");
    Duellist tim = arrive("tim");
    meet({&kira, &tim});

    // A surrender in the other player's name. Had it been obeyed, the last check would find a
    // change of state.
    const Value as_kira = Value::record({{"channel", kira.api.channel()}, {"state", 10}});
    EXPECT_EQ(tim.move(toJson(as_kira))["ce"], code(ErrorCode::kForbidden));
    EXPECT_EQ(kira.move(R"({"client_rt_token": ""})")["ce"], code(ErrorCode::kForbidden));
    // Names a turn that is not being played, so it does not count as a move, and the turn has to
    // run out its time below.
    kira.move(R"({"turn": 7})");
    tim.move(R"({"phys_weapon": "granat", "phys_rot": 1e308, "phys_force": "NaN", "phys_x": 0})");
    passSeconds(33);

    const std::vector<Value> shots = tim.changes("phys_weapon");
    ASSERT_THAT(shots, SizeIs(1));
    // The granat is not among this player's weapons, so the pistol is fired instead.
    EXPECT_EQ(shots[0]["phys_weapon"], "pistol");
    // The shot leaves from where the service has the capsule; the phys_x in the move has no
    // effect.
    EXPECT_EQ(shots[0]["xyr"][0], tim.definition()["players_info_obj"][1]["phys_x"]);
    EXPECT_DOUBLE_EQ(shots[0]["xyr"][2].toNumber(), kPi + 0.785375);
    EXPECT_THAT(tim.changes("state"), IsEmpty());
}

TEST_F(BattleTest, ABotTakesOverASilentPlayerWhoMayComeBack) {
    stage(kTwoOnTheRange);
    Duellist kira = arrive("kira");
    Duellist tim = arrive("tim");
    meet({&kira, &tim});
    // One player moves and the other stays silent. Each round waits until the next turn has been
    // pushed, however long the service holds it for the silent one.
    for (int turn = 0; turn < 2; ++turn) {
        tim.move();
        while (std::ssize(tim.turns()) == turn) passSeconds(1);
    }
    ASSERT_THAT(tim.changes("replace_id"), SizeIs(1));
    EXPECT_EQ(tim.changes("replace_id")[0]["replace_id"], kira.api.channel());

    // With the bot in the seat, a turn no longer waits for the silent player and is played within
    // a second.
    tim.move();
    passSeconds(1);
    EXPECT_THAT(tim.turns(), SizeIs(3));

    // The turn number is counted from the returning player's own inbox, so the move is current
    // because turns were still pushed there while the bot played.
    kira.move(R"({"phys_weapon": "fortify"})");
    tim.move();
    passSeconds(1);
    EXPECT_EQ(tim.turns().back()[0]["phys_weapon"], "fortify");
    // The move counts again, but the changes carry the bot's id, which others have known since the
    // replacement.
    EXPECT_EQ(tim.turns().back()[0]["id"], tim.changes("replace_id")[0]["replace_with"]);
}

// A client moves by itself when its countdown runs out, so a turn is played on its time even where one
// player fights alone among bots.
TEST_F(BattleTest, ATurnOfAPlayerAloneAmongBotsIsPlayedOnTheTurnsTime) {
    stage(kTwoOnTheRange);
    Duellist kira = arrive("kira");
    ASSERT_EQ(kira.lookUp("def")["error"], 0);
    passSeconds(5);
    ASSERT_EQ(kira.join()["error"], 0);
    // Long enough for one turn to run out and too short for a second.
    passSeconds(2 * 22);
    EXPECT_EQ(kira.turns().size(), 1u) << "played without the move";
    passSeconds(30);
    EXPECT_GE(kira.turns().size(), 2u);
}

TEST_F(BattleTest, WhoSurrendersHearsNoMoreWhileTheOthersFightOn) {
    Duellist kira = arrive("kira");
    Duellist tim = arrive("tim");
    meet({&kira, &tim});
    // State 10 is a surrender.
    kira.move(R"({"state": 10})");
    tim.move();
    passSeconds(3);

    EXPECT_THAT(kira.turns(), IsEmpty());
    // The one who left can still ask for the result, and has neither won nor earned anything.
    EXPECT_EQ(kira.query()["winner"], 0);
    EXPECT_EQ(kira.query()["bonus_game"], 0);
    EXPECT_EQ(tim.changes("state")[0], Value::record({{"id", kira.api.channel()}, {"state", 10}}));

    // A new lookup is a surrender too.
    tim.lookUp("noob");
    passSeconds(60);
    for (const Value& message : tim.inbox->messages) {
        // Skips messages without a turn and the turn that was pushed before the new lookup. The
        // battle_id is still that of the old battle, because there has been no second join.
        if (message["turn"].intOr(0) > 0) EXPECT_NE(message["battle_id"], tim.battle_id);
    }
    EXPECT_NE(tim.definition()["battle_id"], tim.battle_id);
}

TEST_F(BattleTest, AnItemsEffectStartsOnceForEachTap) {
    stage(kTwoOnTheRange);
    // An item whose effect lasts two turns, so that both its start and its end fall within the
    // three turns played.
    service.config().setArtikul(
        json(R"({"_id": 899, "profiles": {"apply_rt": {"rt_effect": ["cb_shield", 2]}}})"));
    Duellist kira = arrive("kira");
    meet({&kira});
    kira.api.ask("artk_tap", R"({"artk_idd": "899|apply_rt"})");
    for (int turn = 0; turn < 3; ++turn) {
        // Asked before every move, though there was one tap: a start for each request would give
        // more than the two changes expected below.
        kira.api.call("rt_act", kira.credentials());
        kira.move();
        passSeconds(1);
    }
    const std::vector<Value> boosts = kira.changes("eff_rte");
    ASSERT_THAT(boosts, SizeIs(2));
    EXPECT_EQ(boosts[0]["eff"], "boost_on");
    EXPECT_EQ(boosts[0]["eff_rte_id"], 899);
    EXPECT_EQ(boosts[0]["abils_obj"]["turns_cb_shield"], 2);
    EXPECT_EQ(boosts[1]["eff"], "boost_off");
}

TEST_F(BattleTest, LongMessagesAreFetchedByReference) {
    // With a limit of 0 bytes the definition is too long to push, and a reference is pushed in its
    // place.
    stage(R"({"push_bytes": 0})");
    const Duellist kira = arrive("kira");
    kira.lookUp("noob");
    passSeconds(1);
    // The reference is sent under the key battle_id, although it is the pushed load_id and not the
    // id of the battle.
    const Value request = Value::record({{"battle_id", kira.inbox->all("load_id").at(0)}});
    const Value definition = kira.api.realtime("load_battle_zarvo", toJson(request));
    EXPECT_EQ(definition["state"], 1);
    EXPECT_EQ(definition["battle_id"], kira.inbox->all("battle_id").at(0));
    EXPECT_FALSE(definition.has("load_id"));
    EXPECT_EQ(kira.api.realtime("load_battle_zarvo", R"({"battle_id": "guess"})")["ce"],
              code(ErrorCode::kNotFound));
}

// Tests of duels and tournaments, with simulated players who do not start anything by themselves
// unless a test's options say otherwise.
class ContestTest : public BattleTest {
protected:
    explicit ContestTest(Options options = {.simulated_initiative = false}) : BattleTest(options) {}

    static std::string between(const std::string& first, const std::string& second) {
        return toJson(Value::record({{"duel_ids", first + "," + second}}));
    }
    std::vector<std::string> idsIn(const Duellist& player) {
        std::vector<std::string> ids;
        for (const Value& record : player.definition()["players_info_obj"].items())
            ids.push_back(record["id"].text());
        return ids;
    }
    // Stops one second before the start, so that an entrant can still look up the battle; with 600
    // seconds to go, 599 pass. Callers must then let enough time pass to cross the start.
    void passToTheStart() {
        std::int64_t seconds = 0;
        service.edit([&](World& world) { seconds = comingTournament(world).start - world.now(); });
        pass((seconds - 1) * kMsPerSecond, (seconds - 1) * kMsPerSecond);
    }
    void expectATurnWithoutAMove(Duellist& player) {
        ASSERT_EQ(player.join()["error"], 0);
        const int turnsec = player.definition()["defins_obj"]["turnsec"].toInt();
        // A turn time of 0 would make the wait below empty.
        ASSERT_GT(turnsec, 0);
        // No move is sent, so a turn that arrives within twice its time was played on the clock.
        passSeconds(2 * turnsec);
        EXPECT_THAT(player.turns(), testing::Not(IsEmpty())) << player.api.uid;
    }
    bool isRoundRunning() {
        bool running = false;
        service.edit([&](World& world) { running = runningTournament(world).has_value(); });
        return running;
    }
};

TEST_F(ContestTest, ADuelIsFoughtByThoseWhoHaveAgreedToIt) {
    const Duellist kira = arrive("kira");
    const Duellist tim = arrive("tim");
    const Duellist intruder = arrive("intruder");
    const Duellist lada = arrive("lada");
    kira.lookUp("duel", between(kira.api.channel(), tim.api.channel()));
    // Names a player who has agreed to a duel with someone else. That gives the intruder a bot,
    // and leaves the other pair alone.
    intruder.lookUp("duel", between(kira.api.channel(), intruder.api.channel()));
    // The opponent is a simulated player, who needs no lookup from the test.
    lada.lookUp("duel", between("rt1_HEXLUMEpilot02", lada.api.channel()));
    passSeconds(10);
    tim.lookUp("duel", between(kira.api.channel(), tim.api.channel()));
    passSeconds(30);

    EXPECT_THAT(idsIn(kira), testing::ElementsAre(kira.api.channel(), tim.api.channel()));
    EXPECT_THAT(idsIn(lada), testing::ElementsAre(lada.api.channel(), "rt1_HEXLUMEpilot02"));
    EXPECT_THAT(idsIn(intruder), testing::ElementsAre(intruder.api.channel(), testing::HasSubstr("#bot#")));
}

TEST_F(ContestTest, TheTournamentsBattleDecidesPrizeAndStakes) {
    // The simulated entrants do not outlast the turn limit as long as this.
    stage(R"({"turn_limit": 1, "skill": 0, "fields": ["firing_range"], "player_abils": {"health": 100000}})");
    Duellist kira = arrive("kira");
    const Duellist fan = arrive("fan");
    const Duellist bystander = arrive("bystander");
    kira.api.ask("totz_add_player", R"({"cluster": "arena"})");
    fan.api.ask("totz_add_viewer", R"({"cluster": "arena", "on_uid": "kira", "artk_id": 30})");
    // Both balances are read after the entry and the stake, so the sums at the end hold just what
    // the battle pays out.
    const int crystals = service.player("kira").money_real;
    const int coins = service.player("fan").money_game;

    passToTheStart();
    // Tries to sign up a viewer through the lookup of an entrant. The bystander must hear of no
    // battle.
    const Value viewers = Value::record({{"viewers", "zarvo|rt1|" + bystander.api.channel()}});
    EXPECT_EQ(kira.lookUp("htot", toJson(viewers))["error"], 0);
    passSeconds(15);
    kira.join();
    EXPECT_THAT(idsIn(kira), SizeIs(4));
    // Ten turns are the most it waits; the check after the loop tells a finished round from one
    // that was given up.
    for (int turn = 0; turn < 10 && isRoundRunning(); ++turn) {
        kira.move();
        passSeconds(1);
    }

    EXPECT_FALSE(isRoundRunning());
    // The viewer neither looked up nor joined the battle, yet receives the same turns.
    EXPECT_EQ(fan.turns(), kira.turns());
    EXPECT_THAT(bystander.inbox->all("battle_id"), IsEmpty());
    EXPECT_EQ(service.player("kira").money_real, crystals + 12);
    EXPECT_EQ(service.player("fan").money_game, coins + 150);
}

// The client holds no turn where it sees a person, and none in a tournament, so a lost move must not stall
// those battles for ten turns' time.
TEST_F(ContestTest, NoTurnWaitsLongBesideASimulatedPlayerOrInATournament) {
    Duellist lada = arrive("lada");
    lada.lookUp("duel", between("rt1_HEXLUMEpilot02", lada.api.channel()));
    // Crosses the time a simulated opponent takes to answer; the definition must be there before
    // the helper joins.
    passSeconds(10);
    expectATurnWithoutAMove(lada);

    Duellist kira = arrive("kira");
    kira.api.ask("totz_add_player", R"({"cluster": "arena"})");
    passToTheStart();
    kira.lookUp("htot");
    passSeconds(15);
    expectATurnWithoutAMove(kira);
}

// Leaves bots as the only company in a tournament. The options replace the default of ContestTest
// as a whole, so the initiative has to be switched off here again.
class LoneContestTest : public ContestTest {
protected:
    LoneContestTest() : ContestTest({.simulated_initiative = false, .simulated_players = false}) {}
};

// The viewers of a tournament may leave and come back unseen by the client, which so never holds its turn.
TEST_F(LoneContestTest, NoTurnWaitsLongForTheOnlyEntrantOfATournament) {
    Duellist kira = arrive("kira");
    kira.api.ask("totz_add_player", R"({"cluster": "arena"})");
    passToTheStart();
    ASSERT_EQ(kira.lookUp("htot")["error"], 0);
    passSeconds(15);
    // Needed beside the next check, which a list with the entrant alone would pass too.
    ASSERT_THAT(idsIn(kira), SizeIs(testing::Gt(1)));
    EXPECT_THAT(idsIn(kira), testing::Each(testing::AnyOf(kira.api.channel(), testing::HasSubstr("#bot#"))));
    expectATurnWithoutAMove(kira);
}

TEST_F(ContestTest, AViewerWatchesTheSimulatedEntrantsToTheEnd) {
    const Duellist fan = arrive("fan");
    // Taken from the list of entrants, as no player of the test enters this tournament.
    const Value entrant = fan.api.ask("totz_get", R"({"cluster": "arena"})")["players"][0];
    fan.api.call("totz_add_viewer",
                 Value::record({{"cluster", "arena"}, {"on_uid", entrant}, {"artk_id", 30}}));
    passToTheStart();
    // Nobody here moves, so the simulated entrants must bring the battle to its end by themselves.
    passSeconds(300);
    EXPECT_EQ(fan.changes("state").back()["state"], 12);
    EXPECT_FALSE(isRoundRunning());
}

}  // namespace
}  // namespace apsis::server
