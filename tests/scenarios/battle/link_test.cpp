// Getting into a battle and out of it, against the real server.
#include <gtest/gtest.h>

#include "audio/host_specials.h"
#include "core/constants.h"
#include "core/settings.h"
#include "data/game_db.h"
#include "game/battle/link/battle_entry.h"
#include "game/battle/rt_core.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/social/peer.h"

namespace apsis {
namespace {

// The two entries in battles_wins are counted again by the viewer's test, which expects no third.
// The three capsules are of the kind the record has selected.
GameOptions fighter() {
    const Value record = parseJson(R"({"battles": 12, "battles_wins": [[1, 1, 1], [2, 1, 1]],
                                       "war_nick": "Кира", "ui_capartkid": 200})");
    return {.player = veteran({.items = {"3x200"}, .props = record})};
}

// Returns right after the tap, with the lookup still open, so that a test can step in before the
// battle arrives.
void lookForBattle(GameDriver& game) {
    game.logIn();
    goToCity(game);
    tapLocation(game, 0);
}

// Replaces the server's handler for one command until the game ends. The handler keeps the bare
// pointer and parses it at each call, so the text has to outlive the game, as a string literal
// does.
void answerWith(GameDriver& game, const char* command, const char* json) {
    game.server().service().edit([&](server::World& world) {
        world.commands[command] = [json](server::Call&) { return parseJson(json); };
    });
}

// The code is part of the text's key: -1003 would give "LABEL.STARTBOJ_ERROR:-1003". Besides the
// message, the lookup must have closed and no battle may be left as the current one.
void expectLookupError(GameDriver& game, int code) {
    game.waitFor(byText(_lh("LABEL.STARTBOJ_ERROR:" + std::to_string(code))));
    waitForOpenShutters(game);
    EXPECT_FALSE(MainCity::isStartboyOpen());
    EXPECT_EQ(MainBattle::current_battle_id, "");
}

TEST(BattleLink, ABattleSentByReferenceIsPlayedAndSurrendered) {
    GameDriver game(fighter());
    // With no bytes allowed for pushing, the battle comes as a reference that the client has to
    // load, which the count of load_battle_zarvo below confirms.
    stageBattles(game, parseJson(R"({"push_bytes": 0, "seed": 3, "skill": 0})"));
    lookForBattle(game);
    const Ref<MainBattle> battle = waitForBattle(game);

    const Value entry = game.server().commands("rt_init").at(0);
    EXPECT_EQ(entry["game_mot"].text(), "zarvo|rt1|rt1_HEXLUMEpilot");
    EXPECT_EQ(entry["playside"].text(), "2");
    // The card is compared by its start, up to the picture, whose value is left open. The next
    // check takes it up again from the picture's closing brackets.
    EXPECT_TRUE(entry["client_meta"].text().starts_with(
        "lvl[5];cv[limsublim];winir[0];refid[pilot];host[HEXLUME];nick[[Кира]];ppic[["))
        << entry;
    EXPECT_TRUE(contains(entry["client_meta"].text(), "]; kamu[[0]];droid[["));

    shootAt(game, *battle, {683, 200});
    // One turn has been played by now, and the client has loaded twice.
    EXPECT_EQ(game.server().commands("load_battle_zarvo").size(), 2u);
    game.picture("battle_four_players", 2000);
    game.tap(byPicture("defbt_info"));
    game.picture("battle_help");
    game.tap(byText("Понятно"));

    game.tap(byPicture("defbt_exit3"));
    game.picture("battle_surrender");
    game.tap(byText(_l("OK")));
    closeResults(game, "BATTLE.LOOSE");
    // The city keeps the outcome after the battle screen has gone, and it must say surrender and
    // not a plain loss.
    EXPECT_EQ(MainCity::last_battle.result, RtCore::TEV_USER_STATE::finished_surrend);

    // The bots fight on, and none of their news may upset the next battle.
    tapLocation(game, 0);
    // The temporary reference lives to the end of the statement, so the battle stays alive through
    // the whole shot.
    shootAt(game, *waitForBattle(game), {683, 200});
    EXPECT_FALSE(MainBattle::onStage()->battle_finished);
}

// Entries are built straight from the user and a capsule, without a lookup, so the texts can be
// compared for two capsules of one player. The fitting 402 shows in the card for capsule 204,
// while capsule 200 gets a 0 in its place and no health or weapon abilities.
TEST(BattleLink, OnlyACapsuleOfTheSecondClassBringsItsFittings) {
    GameDriver game({.player = veteran({.items = {"402", "300|buy"}})});
    game.logIn();
    const BattleEntry fitted(game.user(), TArtikul::getArtikulById(204));
    EXPECT_TRUE(fitted.abilities().starts_with("meh_health=25,")) << fitted.abilities();
    EXPECT_TRUE(fitted.abilities().ends_with(",meh_weapname1=shrapnel,meh_weapvalu1=3"))
        << fitted.abilities();
    EXPECT_TRUE(contains(fitted.card(), "kamu[[402]];"));

    const BattleEntry plain(game.user(), TArtikul::getArtikulById(200));
    EXPECT_FALSE(contains(plain.abilities(), "meh_health") || contains(plain.abilities(), "meh_weap"));
    EXPECT_TRUE(contains(plain.card(), "kamu[[0]];"));
}

// Before the join the player may still leave the queue, and the lookup waits on. After it nothing could end
// the lookup, so that answer ends it.
TEST(BattleLink, AnAnswerWithoutItsDataEndsTheLookupOnlyOnceItHasJoined) {
    // The lookup's state is static, so each half runs in a process of its own and starts without
    // the other's leftovers.
    playInOwnProcess([] {
        GameDriver game(fighter());
        answerWith(game, "rt_init", "{}");
        lookForBattle(game);
        game.waitUntil("the lookup is answered", [&] { return !game.server().commands("rt_init").empty(); });
        // Time for a wrong error to show up, as a check for something missing would pass too
        // easily right after the answer.
        game.wait(3000);
        EXPECT_TRUE(MainCity::isStartboyOpen());
        for (const char* key : {"LABEL.STARTBOJ_ERROR", "LABEL.STARTBOJ_ERROR:-1003"})
            EXPECT_FALSE(game.sees(byText(_l(key)))) << key;
        // The same picture serves other exits, so the search is confined to the lookup's panel.
        game.tap(byPicture("btmini_exit").inside(byTag(MainCity::BTLLOOK_SPRITE_TAG)));
        game.waitUntil("the lookup closes", [] { return !MainCity::isStartboyOpen(); });
        // Leaving has to tell the server too, and just once.
        EXPECT_EQ(game.server().commands("rt_drop").size(), 1u);
    });
    playInOwnProcess([] {
        GameDriver game(fighter());
        // The entry itself is answered by the real server here, so the lookup gets as far as the
        // join before it meets an empty answer.
        answerWith(game, "rt_join", "{}");
        lookForBattle(game);
        expectLookupError(game, IConstants::ERRC_SERVER_RTSERVSECUR);
    });
}

TEST(BattleLink, ADefinitionWithoutItsRequiredPartsIsRefused) {
    GameDriver game(fighter());
    game.allowWarning("definition is incomplete");
    // The queue accepts the player but this handler starts no battle, so the definitions come from
    // the test alone, through onServerMessage().
    answerWith(game, "rt_init", R"({"rt_data": {"error": 0}})");
    game.logIn();
    goToCity(game);
    // Each round spoils one part of a sound definition: a number for the settings, an object where
    // the field's list belongs, and null for the players.
    for (const char* damage :
         {R"({"defins_obj": 5})", R"({"field_obj": {}})", R"({"players_info_obj": null})"}) {
        const Value definition = parseJson(
            R"({"battle_id": "b", "state": 1, "defins_obj": {"turnsec": 20}, "field_obj": [], "players_info_obj": []})");
        for (const auto& [key, value] : parseJson(damage).entries()) definition.set(key, value);
        tapLocation(game, 0);
        // Gives the lookup time to get under way before the definition comes in.
        game.wait(2000);
        RtCore::onServerMessage(definition);
        expectLookupError(game, IConstants::ERRC_SERVER_RTSERVSECUR);
        game.tap(byText(_l("OK")));
        // The next round waits for the same message, so this one has to be gone first.
        game.waitUntilGone(byText(_l("OK")));
    }
    // Holds for the three rounds together: a refused definition must not lead to a join.
    EXPECT_TRUE(game.server().commands("rt_join").empty());

    // A battle with no time to aim is a battle all the same.
    tapLocation(game, 0);
    game.wait(2000);
    // Here turnsec and turnfsec are both 5, which leaves 5 - 5 = 0 seconds to aim. It must still
    // be joined, unlike the three above.
    RtCore::onServerMessage(
        parseJson(R"({"battle_id": "b", "state": 1, "defins_obj": {"turnsec": 5, "turnfsec": 5},
                                          "field_obj": [], "players_info_obj": []})"));
    game.waitUntil("the battle is joined", [&] { return !game.server().commands("rt_join").empty(); });
    EXPECT_EQ(game.server().commands("rt_join").at(0)["battle_id"], "b");
}

TEST(BattleLink, AViewerSitsThroughADamagedDefinitionAndBooksNothing) {
    GameDriver game(fighter());
    game.allowWarning("block skipped");
    game.logIn();
    goToCity(game);
    // Marks the coming battle as one to watch. It has to be set before the definition arrives, as
    // that message opens the screen.
    MainCity::BATTLE2AUTOSTART.emplace().options.totz_view = true;
    // Nearly every list mixes usable entries with null, wrong types, missing keys or numbers out
    // of range. The viewer has to skip or mend them one by one and still open the battle.
    RtCore::onServerMessage(
        parseJson(R"({"battle_id": "b", "state": 1, "defins_obj": {"turnsec": 20, "weapons": 3},
        "field_obj": [null, 7, ["block"], ["block", {"mat": "trava1_block", "x": 1e99, "y": 0}], ["joint", {}],
                      ["block", {"id": "odd", "mat": "trava6_block", "x": 100, "y": 100, "rad": 25}],
                      ["block", {"id": "unseen", "mat": "metal1_block", "x": 200, "y": 100, "rad": 25, "l": 3, "r_x": "wide"}]],
        "decor_obj": [["block", {"mat": "dc_nothing", "x": 0, "y": 0}], ["block", {"mat": "dc_fieldend", "x": "left"}]],
        "actors_obj": [null, {"body_type": 3}, {"body_type": 0}, {"id": "gem", "body_type": 0, "bonus_item": 12345}, {"id": "x", "body_type": 9}],
        "players_info_obj": [null, {}, {"channel": "one", "client_meta": 5, "abils_obj": [], "phys_x": "a"},
                             {"channel": "two", "rt_cdata_obj": {"_id": -4}, "rt_edata_obj": 1}]})"));
    const Ref<MainBattle> battle = waitForBattle(game);
    // Of the four players just the null is dropped. The empty record and the two with damaged
    // parts still take their seats.
    EXPECT_EQ(battle->participants().size(), 3u);
    EXPECT_FALSE(battle->current_player_me);
    EXPECT_TRUE(game.sees(byPicture("defbt_exit0")));
    // The two points test the blocks "odd" and "unseen". The first gives no ground, while the
    // second does, although its r_x is a word and not a number.
    EXPECT_EQ(battle->isPointInBgShape(170, 629), MainBattle::kFree);
    EXPECT_EQ(battle->isPointInBgShape(340, 629), MainBattle::kGround);

    // The news ends the battle for the viewer, even though its second entry names no participant.
    RtCore::onServerMessage(
        parseJson(R"({"battle_id": "b", "turn_changes": [{"id": "one", "state": 12}, {"simres": 1}]})"));
    game.waitForScreen(Constants::UISTATE_MAINCITY);
    waitForOpenShutters(game);
    EXPECT_TRUE(game.server().commands("user_event_zarvo").empty());
    // Still the two wins that the player started with, so watching added nothing.
    EXPECT_EQ(GameDBv3::getUserSrvPropA(nullptr, "battles_wins").size(), 2u);
    // Only a booked result, or a start found to have passed, ends the pending battle.
    EXPECT_TRUE(MainCity::BATTLE2AUTOSTART);
}

// Accepts the other's invitation, for whom the test then speaks to the server as a client would.
Ref<MainBattle> startDuel(GameDriver& game, Peer& rival) {
    // The order matters: the rival asks, the player accepts, the rival enters the queue, and the
    // rival can join once the match has given the battle its id.
    rival.duel("ask");
    game.tap(byText(_l("LABEL.DUEL_ACCEPT")));
    const std::string channel = rival.client.channel();
    const Value entry =
        Value::record({{"game_mot", "zarvo|rt1|" + channel},
                       {"entry_artf", rival.client.stack(200)["id"].toText() + "|del"},
                       {"client_meta", "lvl[7];winir[1];refid[boris];host[HEXLUME];nick[[Борис]];ppic[[" +
                                           TUser::getAvatarPPic("boris") + "]];"},
                       {"queue_id", "duel"},
                       {"abils", ""},
                       {"duel_ids", MenuChat::getCurrentRtUserRwc() + "," + channel}});
    EXPECT_EQ(rival.client.call("rt_init", entry)["rt_data"]["error"], Value(0));
    game.waitUntil("the two are matched", [] { return !MainBattle::current_battle_id.empty(); });
    // The id is unknown until the match, so the same entry is completed with it and sent again for
    // the join.
    entry.set("battle_id", MainBattle::current_battle_id);
    EXPECT_EQ(rival.client.call("rt_join", entry)["rt_data"]["error"], Value(0));
    return waitForBattle(game);
}

TEST(BattleLink, DuellistsTalkUntilOneLosesTheConnection) {
    GameDriver game(fighter());
    // The rival needs a stored player with a capsule before his client connects and enters with
    // it.
    game.server().service().preparePlayer("boris", {.items = {"200"}});
    joinChat(game);
    goToCity(game);
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    const Ref<MainBattle> battle = startDuel(game, boris);
    ASSERT_TRUE(battle->findParticipant(boris.client.channel()));

    // The battle's id in the flags ties the line to this battle.
    const std::string flags = "sys btl[" + MainBattle::current_battle_id + "]";
    boris.say("Держись!", flags);
    game.waitFor(byText("Борис: Держись!"));
    game.tap(byTag("usersay"));
    game.picture("battle_chat");
    game.tap(byPicture("laugh.png"));
    // Looked for inside the player's own capsule, because the panel of choices shows smileys as
    // well.
    game.waitFor(byPicture("smiley").inside(byNode(battle->current_player_me)));
    EXPECT_EQ(boris.heard().back()["text"].text(), "smile:laugh.png");
    game.picture("battle_duel");

    game.allowWarning("DataProvider_WS");
    // The route goes first and the sockets after it, so an attempt to reconnect finds nobody to
    // answer and the client has to give up in the end.
    game.platform().sockets().unroute("ws://" +
                                      settings().address("/").substr(std::string("http://").size()) + "/");
    game.server().dropSockets();
    game.waitFor(byText(_l("LABEL.RTCONNECTION.ERROR")), 95'000);
    // The server is back before the message is closed, as the way to the city and the results
    // needs it.
    game.server().comeBack();
    game.tap(byText(_l("OK")));
    game.waitForScreen(Constants::UISTATE_MAINCITY);
    closeResults(game, "BATTLE.LOOSE");
    // The lost connection counts as a lost duel in the player's record.
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "battles_duel_loose"), 1);
}

// A broken socket is only the link's business: the move that it lost stays lost, and the battle goes on.
TEST(BattleLink, AMoveLostWithTheSocketIsNotSentAgainAndTheTurnIsPlayedWithoutIt) {
    GameDriver game(fighter());
    lookForBattle(game);
    const Ref<MainBattle> battle = waitForBattle(game);
    // Waiting until the last second keeps the interception short, so that it catches the automatic
    // move and little else.
    game.waitUntil(
        "the countdown nears its end", [&] { return battle->turntime_sec <= 1; }, 60'000);

    // The network swallows the move, and then the socket breaks.
    const std::string commands = settings().address("/rt/exec");
    bool swallowed = false;
    // The reply is never called, so requests to this address hang, and the body tells whether the
    // move was among them. The flag stays set once it has been seen.
    game.platform().http().routeDeferred(
        commands, [&](const HttpRequest& request, const HeadlessHttp::Reply&) {
            swallowed = swallowed || contains(request.body, "user_event_zarvo");
        });
    game.waitUntil(
        "the automatic move is swallowed", [&] { return swallowed; }, 5000);
    // Commands must reach the server again before the sockets break, or the recovery would fail
    // for a different reason.
    game.platform().http().unroute(commands);
    game.server().dropSockets();

    game.waitUntil(
        "the turn is played", [&] { return battle->combat_sturn > 0; }, 2 * kMsPerMinute);
    EXPECT_FALSE(battle->battle_finished);
    // The server has seen no move at all, neither the swallowed one nor a repeat, and yet the turn
    // was played.
    EXPECT_TRUE(game.server().commands("user_event_zarvo").empty());
    EXPECT_FALSE(game.sees(byText(_l("LABEL.RTCONNECTION.ERROR"))));
}

TEST(BattleLink, ATournamentThatBeganUnseenDoesNotSpoilTheNextLookup) {
    GameDriver game(fighter());
    game.logIn();
    // The definition comes while the player is still outside the city and has no lookup open. It
    // lists no players, so if it were taken for the next battle, the check for the player's own
    // capsule would fail.
    RtCore::onServerMessage(parseJson(
        R"({"battle_id": "b", "state": 1, "defins_obj": {"turnsec": 20}, "field_obj": [], "players_info_obj": []})"));
    goToCity(game);
    tapLocation(game, 0);
    EXPECT_TRUE(waitForBattle(game)->current_player_me);
}

TEST(BattleMusic, GoesThroughTheFirstTracksInOrderAndThenKeepsItsDraw) {
    GameDriver game(fighter());
    // A pattern of one address and the number 5, which the checks below treat as the number of
    // tracks.
    game.server().service().config().set("url_combatbg_soundcloud", Value::list({"/music/battle.mp3", 5}));
    game.logIn();
    const auto trackAfter = [](int battles) {
        MainBattle::initMusic(battles);
        return zunHostSpecials::getActiveMusic().track;
    };
    EXPECT_EQ(trackAfter(4), 4);
    EXPECT_EQ(trackAfter(3), 3);
    // From the fifth battle on the track is drawn but must stay below 5. Asking twice with the
    // same count has to give the same track, so the draw depends on the count and not on the call.
    for (int battles = 5; battles < 20; ++battles) {
        const auto drawn = trackAfter(battles);
        EXPECT_LT(drawn, 5);
        EXPECT_EQ(trackAfter(battles), drawn);
    }
}

}  // namespace
}  // namespace apsis
