// Кира and Борис, each at a real client.
#include "support/two_clients.h"
#include "data/game_db.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/social/peer.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

// Both players come with the same experience and equipment and differ in id, name and corporation,
// so what happens between them doesn't depend on an uneven start.
GameOptions pilot(const std::string& uid, const std::string& name, int corporation) {
    const Value record = Value::record(
        {{"battles", 12}, {"battles_def_win", 9}, {"home_corporation", corporation}, {"ui_capartkid", 200}});
    return {.player = veteran({.items = {"3x200"}, .name = name, .props = record}), .uid = uid};
}
GameOptions kiraOptions() {
    return pilot("kira", "Кира", 1);
}
GameOptions borisOptions() {
    return pilot("boris", "Борис", 0);
}

void arriveInCity(GameDriver& game) {
    joinChat(game);
    goToCity(game);
}

// He fights for another corporation, so a streak puts a price on his head. A login ends any streak.
void goToCityOnAStreak(GameDriver& boris) {
    // This has to run after the login and inside Борис's client, where a null user means Борис.
    // Going to the city afterwards, he is seen by others with "killsir" 2.
    GameDBv3::setUserSrvPropI(nullptr, "battles_inrow", 2);
    goToCity(boris);
}

// With the chat open.
void challengeBoris(GameDriver& kira) {
    // Sends the invitation without waiting for an answer, so the caller can go on to either an
    // acceptance or a refusal.
    tapRow(kira, byText("Борис"));
    kira.tap(byText(_l("LABEL.CHATACTION_DUEL")));
    kira.tap(byText(_l("LABEL.DUEL_SEND")));
}

// On open ground; by default one hit kills.
void stageDuels(GameDriver& game, int health = 1) {
    // A fixed seed and no shuffling make the battle run the same way each time, and without
    // bonuses nothing but the shots changes the outcome.
    const Value rules =
        parseJson(R"({"fields": ["firing_range"], "seed": 1, "shuffle": false, "bonuses": 0})");
    rules.set("player_abils", Value::record({{"health", health}, {"uvor", 0}}));
    stageBattles(game, rules);
}

// Борис must already be in the city, since in the station his client refuses by itself. Both
// clients are waited for, so the steps that follow can act in either one.
void startDuel(TwoClients& players) {
    challengeBoris(players.first());
    players.second([](GameDriver& boris) { boris.tap(byText(_l("LABEL.DUEL_ACCEPT"))); });
    waitForBattle(players.first());
    players.second([](GameDriver& boris) { boris.waitForScreen(Constants::UISTATE_MAINBTL); });
}

// Кира opens the chat after Борис has joined and gone to the city, so his row is there to tap and
// his client can accept.
void meetAndStartDuel(TwoClients& players) {
    arriveInCity(players.first());
    players.second(&joinChat);
    players.second(&goToCityOnAStreak);
    openChat(players.first());
    startDuel(players);
}

// Aims 200 to the side facing away from the opponent and 200 up. With the shooter at x 300 and the
// opponent at 700, the aim is at x 100. It reads the current client's own player, so it serves
// either side.
void fireAway(GameDriver& game) {
    const Point own = MainBattle::onStage()->current_player_me->localToGlobal();
    const Point away = own + Point(own.x < placeOfOpponent(*MainBattle::onStage()).x ? -200 : 200, -200);
    aimAt(game, away);
    game.tapAt(away);
}

// Борис wastes his shot, and Кира then hits the place where he stands. This relies on stageDuels
// with its default health, where the one hit decides the battle. Only Кира's results are closed
// here; Борис's are still open.
void killBoris(TwoClients& players) {
    players.second(&fireAway);
    const Ref<MainBattle> battle = MainBattle::onStage();
    shootAt(players.first(), *battle, placeOfOpponent(*battle));
    closeResults(players.first(), "BATTLE.WIN");
}

// Counts the "artk_tap" requests that name entry 2 of the bonus table, which belongs to a streak
// of 2. Taps for other articles add 0.
int killBonusesPaid(GameDriver& kira) {
    const Value bonuses = GameDBv3::getUserGameParamA(nullptr, "wins_in_row_hhbonus");
    int paid = 0;
    for (const Value& tap : kira.server().commands("artk_tap"))
        paid += contains(toJson(tap), bonuses[2].text());
    return paid;
}

// The line contains an ampersand and angle brackets, and Кира's reply is addressed to Борис by
// name. Both must appear once in either client, even after the roster has been fetched again.
TEST(TwoRealClients, SeeEachOtherInTheChatAndEachLineArrivesOnce) {
    TwoClients players(kiraOptions(), borisOptions());
    GameDriver& kira = players.first();
    joinChat(kira);
    openChat(kira);
    players.second([](GameDriver& boris) {
        joinChat(boris);
        openChat(boris);
        boris.waitFor(byText("Кира").inside(byTag(MenuChat::SPRITE_TAG)));
        typeLine(boris, "Съешь ещё этих булок & выпей <чаю>");
    });
    // Choosing to answer from the row's menu puts "Борис: " before the typed text, which is why
    // the line is later looked for as "Кира: Борис: спасибо!".
    tapRow(kira, byTextPart("Съешь ещё этих булок"));
    kira.tap(byText(_l("LABEL.CHATACTION_MSG")));
    typeLine(kira, "спасибо!");

    // The regular ping brings the roster again.
    MenuChat::onPing();
    // Leaves time for the ping's answer to be worked in, so that a line added twice would show up
    // in the counts.
    kira.wait(5000);
    const auto hasEachLineOnce = [](GameDriver& game) {
        EXPECT_EQ(game.findAll(byTextPart("Съешь ещё этих булок")).size(), 1u);
        EXPECT_EQ(game.findAll(byTextPart("Кира: Борис: спасибо!")).size(), 1u);
    };
    hasEachLineOnce(kira);
    players.second(hasEachLineOnce);

    players.disconnectSecond();
    // The cut connection makes his client log warnings, which are expected here.
    players.second([](GameDriver& boris) { boris.allowWarning("DataProvider_"); });
    // The server has to notice the silence by itself, so this wait gets a full minute.
    kira.waitUntil(
        "Борис has left", [] { return !MenuChat::isUserOnline(MenuChat::userKeyOf("boris")); }, 60'000);
}

// Борис picks location 0, which the alarm names as sector 1. Following the button must lead Кира
// into the battle he is in, not just one at the same location, so he is looked up among its
// participants.
TEST(TwoRealClients, ASpyGetsTheAlarmAndFollowsIntoTheSameBattle) {
    TwoClients players(kiraOptions(), borisOptions());
    GameDriver& kira = players.first();
    kira.server().service().preparePlayer("boris", {.level = 40});
    arriveInCity(kira);
    players.second(&arriveInCity);
    kira.tap(byPicture("friend_icon2"));
    kira.tap(byTag("useravat_" + MenuChat::userKeyOf("boris")));
    kira.tap(byPicture("defbt_spy"));

    players.second([](GameDriver& boris) { tapLocation(boris, 0); });
    kira.waitFor(byTextPart(_l("LABEL.SECTOR_TITLE.1")));
    kira.tap(byText(_l("LABEL.LOOKUP_GO.BT")));
    EXPECT_TRUE(waitForBattle(kira)->findParticipant(MenuChat::channelOf("boris")));
}

// Two sessions share one database and the stored credentials. The first pays the bonus and leaves
// a mark; the second, half an hour later, repeats the duel and must pay nothing.
TEST(TwoRealClients, ADuelIsRefusedInTheStationAndItsKillPaysOnceAlsoAfterARestart) {
    const TempFolder folder;
    GameOptions options = kiraOptions();
    options.server.database = (folder.path() / "game.db").string();
    // Each machine keeps its device's credential, as the server keeps its records.
    options.storage_folder = folder.path() / "kira";
    GameOptions boris = borisOptions();
    boris.storage_folder = folder.path() / "boris";

    playInOwnProcess([&] {
        TwoClients players(options, boris);
        GameDriver& kira = players.first();
        stageDuels(kira);
        arriveInCity(kira);
        // Борис joins the chat but does not go to the city yet, which is what draws refusal -1.
        players.second(&joinChat);
        openChat(kira);
        challengeBoris(kira);
        acknowledge(kira, "LABEL.BATTLEINVITE_REJECT:-1");

        players.second(&goToCityOnAStreak);
        startDuel(players);
        killBoris(players);
        EXPECT_EQ(killBonusesPaid(kira), 1);

        // The loser's side is kept as well: under Кира's key the first number of his "revenge"
        // entry is 1.
        players.second([](GameDriver& boris) {
            closeResults(boris, "BATTLE.LOOSE");
            EXPECT_EQ(GameDBv3::getUserSrvPropO(nullptr, "revenge")[MenuChat::userKeyOf("kira")][0],
                      Value(1));
        });
        // The mark has to be in the database before this process ends, since the second session
        // learns of it from there.
        kira.waitForServer();
    });

    // Борис has his streak back, so only the mark stands between Кира and a second bonus.
    options.player.reset();
    options.tutorials = false;
    // Thirty minutes lie well inside the three hours for which a mark holds back the bonus.
    options.wall_ms += 30 * kMsPerMinute;
    TwoClients players(options, boris);
    stageDuels(players.first());
    meetAndStartDuel(players);
    // Shows that Кира sees the streak, so the zero below comes from the mark and not from a
    // missing price.
    EXPECT_EQ(MenuChat::getUser(MenuChat::userKeyOf("boris"))["killsir"], Value(2));
    killBoris(players);
    EXPECT_EQ(killBonusesPaid(players.first()), 0);
}

// The duel is ended by the lost connection: Борис gets an error and, once reconnected, a defeat,
// while Кира's win is counted as a duel won.
TEST(TwoRealClients, DuellistsTalkUntilOneLosesTheConnection) {
    TwoClients players(kiraOptions(), borisOptions());
    GameDriver& kira = players.first();
    // With 1000 health no early shot can end the duel before the two have talked.
    stageDuels(kira, 1000);
    meetAndStartDuel(players);
    // Rivals are hidden from each other until the first turn is played.
    players.second(&fireAway);
    fireAway(kira);
    // The turn's number is read before the wait begins, so the wait ends when the battle has moved
    // past it.
    waitForNextTurn(kira, *MainBattle::onStage(), MainBattle::onStage()->combat_sturn);

    players.second([](GameDriver& boris) {
        boris.tap(byTag("usersay"));
        boris.tap(byPicture("laugh.png"));
    });
    // Борис is looked up in Кира's copy of the battle, since the smiley he sends must appear over
    // his figure on her screen.
    const Ref<BattleItemPlayer> rival = MainBattle::onStage()->findParticipant(MenuChat::channelOf("boris"));
    kira.waitFor(byPicture("smiley").inside(byNode(rival)));
    // Opens the chat for typing during the battle; the line must then reach Борис with her name
    // before it.
    MenuChat::toggleChatMenu(MenuChat::kInputMode);
    typeLine(kira, "Держись!");
    players.second([](GameDriver& boris) {
        boris.waitFor(byText("Кира: Держись!"));
        boris.picture("duel_second_client");
        boris.allowWarning("DataProvider_");
    });

    players.disconnectSecond();
    // His client takes a while to give the connection up, hence the 95 seconds.
    players.second([](GameDriver& boris) { boris.waitFor(byText(_l("LABEL.RTCONNECTION.ERROR")), 95'000); });
    // The line is restored before the error is closed, because he then has to return to the city
    // and be told how the battle ended.
    players.reconnectSecond();
    players.second([](GameDriver& boris) {
        boris.tap(byText(_l("OK")));
        boris.waitForScreen(Constants::UISTATE_MAINCITY);
        closeResults(boris, "BATTLE.LOOSE");
    });
    closeResults(kira, "BATTLE.WIN");
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "battles_duel_win"), 1);
}

}  // namespace
}  // namespace apsis
