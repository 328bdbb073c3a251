// From the last shot back to the city, with the test in the server's place.
#include <gtest/gtest.h>

#include "base/text.h"
#include "base/url.h"
#include "core/i18n.h"
#include "core/string_util.h"
#include "data/game_db.h"
#include "session/core.h"
#include "support/staged_battle.h"

namespace apsis {
namespace {

// The items stand without enclosing brackets, so this text is not valid JSON by itself. State 11
// goes with the loser and 12 with the winner: the loss test below swaps the two.
constexpr const char* kVictory = R"({"id": "me", "eff": "killer", "kill_from": "me", "kill_to": "#bot#1"},
                                    {"id": "#bot#1", "state": 11}, {"id": "me", "state": 12})";

// Replaces the rt_query handler for the rest of the battle. The handler outlives this call, so it
// holds its own copy of rt_data and parses it anew for each query, which lets a repeated query get
// the same answer.
void answerQueriesWith(GameDriver& game, const std::string& rt_data) {
    game.server().service().edit([&](server::World& world) {
        world.commands["rt_query"] = [rt_data](server::Call&) {
            return Value::record({{"rt_data", parseJson(rt_data)}});
        };
    });
}

// The order matters: the city can be on screen while the shutters still cover it. The further wait
// and waitForServer let late bookings arrive, so callers may then count requests and read stored
// props.
void waitForOpenCity(GameDriver& game) {
    game.waitForScreen(Constants::UISTATE_MAINCITY);
    game.waitUntil("the shutters open", [] { return !MainBattle::isStvorkiActive(); });
    game.wait(6000);
    game.waitForServer();
}

// Passing nullptr selects the logged-in player. This reads the client's side of the props, while
// storedPlayer() shows what reached the server.
int prop(const char* name) {
    return GameDBv3::getUserSrvPropI(nullptr, name);
}

// Keeps the order in which the taps were sent, so comparing with a vector checks the order and the
// number of taps as well as their contents.
std::vector<std::string> tappedItems(GameDriver& game) {
    std::vector<std::string> items;
    for (const Value& tap : game.server().commands("artk_tap")) items.push_back(tap["artk_idd"].textOr());
    return items;
}

// The streak starts at 7 and must end at 8. The reply grants bonus_exp 10; tripled that is 30, so
// 20 comes on top, seen as "+20" on the page and as the tap "3|apply|20".
TEST(BattleResults, AWinIsBookedOnceWithItsStreakAndTripledExperience) {
    StagedBattle battle({.items = {"50"}});
    GameDriver& game = battle.game;
    // The tap needs the id of the player's own artifact, which is looked up by artikul 50. Waiting
    // for the server settles the use before the battle is decided.
    Core::tapArtifact(std::to_string(game.user().getArtfsByArtkId(50).at(0)->artifact_id) + "|use");
    game.waitForServer();
    answerQueriesWith(
        game, R"({"error": 0, "winner": 1, "queue": "def", "kills": 2, "bonus_exp": 10, "bonus_game": 45,
                                "bonus_real": 3, "trofies": ["2x100", "110"]})");
    // Set before the win, so that the booking has a streak to continue.
    GameDBv3::setUserSrvPropI(nullptr, "battles_inrow", 7);
    MainCity::last_battle = {
        .location = 0, .caps_artk = 200, .mehan_artk = battle.me().player_mehan_artk->artikul_id};
    const std::string loser = battle.bot().title_str_simple;
    battle.playTurn();
    battle.pushTurn(kVictory);
    game.picture("battle_win", 1200);
    EXPECT_FALSE(battle.screen().iCanFire());

    // The counts at the end, one rt_query and two taps, cover only the requests made from here on.
    game.server().forgetRequests();
    game.waitFor(byText(_l("BATTLE.WIN")));
    game.picture("battle_results_win", 2500);
    const Ref<Node> face = game.find(byPicture("pilot face"));
    ASSERT_TRUE(face) << game.describeScreen();
    const Node& holder = *face->parent();
    const auto* page = dynamic_cast<const UISprite*>(holder.parent());
    ASSERT_TRUE(page);
    EXPECT_EQ(holder.position(), Point(0, page->hh() / 2))
        << "hung by its corner on the middle of the left edge";
    EXPECT_GE(face->boundsIn(page).left(), 40) << "clear of the frame's corner, as the page's style names it";
    EXPECT_TRUE(game.sees(byTextPart("+20")));
    EXPECT_TRUE(game.sees(byTextPart("Сектор: пояс обломков")))
        << "a lower-case name reads right after a colon";
    EXPECT_TRUE(MainBattle::isStvorkiActive());
    game.tap(byText(_l("LABEL.DIALOG_CLOSE")));
    waitForOpenCity(game);

    EXPECT_EQ(game.server().commands("rt_query").size(), 1u);
    const Value awards = GameDBv3::getUserGameParamA(nullptr, "wins_in_row_awards");
    // Exactly two taps, in this order: the last entry of the streak awards, then the extra
    // experience.
    EXPECT_EQ(tappedItems(game), (std::vector<std::string>{awards.items().back().text(), "3|apply|20"}));
    EXPECT_EQ(MainCity::last_battle.loose_nicks, loser);
    // The queue "def" in the reply picks the battles_def_* counters, and its kills value of 2
    // lands in battles_def_kills. A prop that was never stored reads as 0 through intOr, so
    // battles_def_loose passes whether it is absent or zero.
    for (const auto& [name, value] : std::map<const char*, int>{{"battles", 2},
                                                                {"battles_def", 1},
                                                                {"battles_def_win", 1},
                                                                {"battles_def_kills", 2},
                                                                {"battles_def_turns", 1},
                                                                {"battles_inrow", 8},
                                                                {"battles_def_loose", 0}}) {
        EXPECT_EQ(game.storedPlayer().props[name].intOr(0), value) << name;
    }
    // Both kills lie within the last 3600 seconds, but the wait in waitForOpenCity has already
    // carried them out of a window of one second.
    EXPECT_EQ(RtCore::getKillsPerPeriod(3600), 2);
    EXPECT_EQ(RtCore::getKillsPerPeriod(1), 0);
}

// A streak of 2 must drop to 0, not to 1, and the loss is counted under the queue named in the
// reply.
TEST(BattleResults, ALossEndsTheStreakAndOffersTheNextBattle) {
    StagedBattle battle;
    GameDriver& game = battle.game;
    answerQueriesWith(game, R"({"error": 0, "winner": 0, "queue": "def", "bonus_exp": 2, "bonus_game": 5})");
    GameDBv3::setUserSrvPropI(nullptr, "battles_inrow", 2);
    MainCity::last_battle = {.caps_artk = 200, .mehan_artk = battle.me().player_mehan_artk->artikul_id};
    // Has to follow the assignment above, which replaces the whole of last_battle and would wipe a
    // location set earlier.
    MainCity::last_battle.location = 0;
    // Makes sure that the rt_init awaited at the end is a new one.
    game.server().forgetRequests();

    battle.pushTurn(R"({"id": "me", "state": 11}, {"id": "#bot#1", "state": 12})");
    game.picture("battle_loss", 900);
    game.waitFor(byText(_l("BATTLE.LOOSE")));
    game.picture("battle_results_loss", 2500);
    EXPECT_EQ(prop("battles_inrow"), 0);
    EXPECT_EQ(prop("battles_def_loose"), 1);

    game.tap(byText(_l("LABEL.NEXTBOY.BT")));
    game.waitUntil("the next lookup", [&] { return !game.server().commands("rt_init").empty(); });
}

// Hands three losses straight to RtCore, without playing a battle. All three are booked, but a
// single consolation is tapped.
TEST(BattleResults, OnlyALossInASectorOfTheOwnCorporationIsConsoled) {
    GameDriver game({.player = veteran()});
    game.logIn();
    goToCity(game);
    game.server().forgetRequests();
    const int home = prop("home_corporation");
    for (const int location : {-1, 0, 1}) {
        // Location 0 belongs to the player's own corporation, location 1 to another, and -1 is not
        // in the map at all. Only the round with location 0 may bring the award.
        MainCity::last_corpcontrol_perloc = {{0, home}, {1, home + 1}};
        MainCity::last_battle.location = location;
        RtCore::handleRtResults(parseJson(R"({"rt_data": {"error": 0, "winner": 0}})"), true);
        game.waitForServer();
    }
    // The reply names no queue, so the losses are counted under "unk".
    EXPECT_EQ(prop("battles_unk_loose"), 3);
    EXPECT_EQ(tappedItems(game),
              std::vector{GameDBv3::getUserGameParamA(nullptr, "loose_strh_awards")[0].text()});
}

TEST(BattleResults, WithoutAResultNothingIsBookedAndTheShuttersOpen) {
    // Three ways to have no result: no data, an error that outweighs the winner beside it, and a
    // reply without an error that does not say who won.
    for (const char* rt_data : {"null", R"({"error": -7, "winner": 1})", R"({"error": 0, "queue": "def"})"}) {
        // A process for each reply keeps the static state of one battle, such as that of
        // MainBattle and MainCity, out of the next.
        playInOwnProcess([rt_data] {
            StagedBattle battle;
            answerQueriesWith(battle.game, rt_data);
            battle.pushTurn(kVictory);
            waitForOpenCity(battle.game);
            EXPECT_TRUE(GameDBv3::getUserSrvPropA(nullptr, "battles_wins").empty()) << rt_data;
        });
    }
}

// With its handler erased the query fails each time. Three requests are counted, then the player
// returns to the city without a result.
TEST(BattleResults, AFailingQueryIsTriedThreeTimes) {
    StagedBattle battle;
    battle.game.server().service().edit([](server::World& world) { world.commands.erase("rt_query"); });
    battle.pushTurn(kVictory);
    waitForOpenCity(battle.game);
    EXPECT_EQ(battle.game.server().commands("rt_query").size(), 3u);
    EXPECT_FALSE(battle.game.sees(byPicture("intro_stvor")));
}

// The rating stands before the results: it must be answered before the win page appears, and that
// page then has no button for the next battle.
TEST(BattleResults, AfterALongBattleTheRealOpponentsAreRatedInPlaceOfTheNextBattle) {
    StagedBattle battle(
        {.rivals = {"refid[boris];host[HEXLUME];nick[[Борис]];ppic[[/mechanics/lada.png]];"}});
    GameDriver& game = battle.game;
    answerQueriesWith(game, R"({"error": 0, "winner": 1, "queue": "def"})");
    MainBattle::current_players_defns[2].set("ppic", "/mechanics/lada.png");
    MainCity::last_battle.location = 0;
    // Plays as many turns as the constant asks for, so the test follows a change of the threshold.
    for (int turn = 0; turn < Constants::FEAT_TRNS_ASKSCOR; ++turn) battle.playTurn();
    battle.pushTurn(kVictory);

    const Query rating = byText(_l("LABEL.RATING_USCORE_TITLE"));
    game.waitFor(rating);
    EXPECT_TRUE(game.sees(byTextPart("Борис")));
    game.tap(byText(_l("LABEL.RATING_USCORE_es_hitrost")));
    game.waitFor(byText(_l("BATTLE.WIN")));
    EXPECT_FALSE(game.sees(byText(_l("LABEL.NEXTBOY.BT"))));
    game.tap(byText(_l("LABEL.DIALOG_CLOSE")));
    waitForOpenCity(game);
    EXPECT_FALSE(game.sees(rating));
}

TEST(BattleResults, ATournamentWinIsToldToTheChatAndReportedWithoutTheToken) {
    StagedBattle battle({.queue = "htot"});
    GameDriver& game = battle.game;
    answerQueriesWith(game, R"({"error": 0, "winner": 1, "queue": "htot"})");
    battle.pushTurn(kVictory);
    game.waitFor(byText(_l("BATTLE.WIN")));
    game.waitForServer();

    std::string sent;
    // The bodies are decoded and joined, so it does not matter which request carries the report or
    // the chat line.
    for (const server::Request& request : game.server().requests()) sent += percentDecode(request.body);
    const std::string report = zunStringUtil::between(sent, "Queue battle win", "players_defns");
    // Also guards the next check: if the report were not found, the text would be empty and the
    // absence of "token" would prove nothing.
    EXPECT_TRUE(contains(report, "btl_id")) << report;
    EXPECT_FALSE(contains(report, "token"));
    EXPECT_TRUE(contains(sent, _l("CHAT.TOTZ.WINNER", {{"by_nick", "Кира"}})));
}

}  // namespace
}  // namespace apsis
