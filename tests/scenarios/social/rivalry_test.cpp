/*
 * Plays the rivalry between the player and a scripted Борис: invitations to a duel, spying on a
 * rival who looks for a battle, and the bonus for killing a wanted player. Борис acts through
 * Peer, so his messages travel through the server, and the replies are read back from his inbox by
 * their flags. Duels that really start are caught as events. The bonus tests go from a whole
 * battle down to direct calls of MenuChat's marks, which live in the player's "revenge" property.
 */
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "scenarios/social/peer.h"
#include "session/core.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

// The reply needs time to reach the peer, so a second of game time passes first. An empty string
// means that nobody else has said anything yet.
std::string lastFlags(GameDriver& game, const Peer& peer) {
    game.wait(1000);
    return peer.heard().empty() ? "" : peer.heard().back()["flags"].text();
}

// The pairs of channels for which a duel has been started.
std::shared_ptr<std::vector<std::string>> watchDuels() {
    // The handler stays subscribed after this function returns, so it shares ownership of the list
    // with the caller.
    auto duels = std::make_shared<std::vector<std::string>>();
    zunMixins::GLOBAL_SUBSCRIBE(Constants::EVENTID_RT_BATTLDUELR,
                                [duels](std::string_view, const Value& pair) {
                                    // The side that accepted comes first: "pilot boris" when Борис
                                    // asked, "boris pilot" when the player did.
                                    duels->push_back(pair["id1"].text() + " " + pair["id2"].text());
                                });
    return duels;
}

// The number in the reply tells the reason: -1 in the station, 0 when the player declines, -2 once
// a duel has been accepted and its lookup is under way. The first two start no duel, so the list
// holds one pair at the end.
TEST(Duel, IsRefusedInTheStationAndAcceptedInTheCity) {
    GameDriver game({.player = kira()});
    joinChat(game);
    const auto duels = watchDuels();
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    boris.duel("ask");
    game.picture("duel_busy");
    // The comparison is exact: an automatic refusal has two spaces, and neither a picture nor a
    // nick, between duel_from and duel_to.
    EXPECT_EQ(lastFlags(game, boris),
              "sys btl[def] duel[reject-1] duel_from[rt1_HEXLUMEpilot]  duel_to[rt1_HEXLUMEboris]");

    goToCity(game);
    boris.duel("ask");
    game.tap(byText(_l("LABEL.DUEL_REJECT")));
    EXPECT_TRUE(contains(lastFlags(game, boris), "duel[reject0]"));

    boris.duel("ask");
    game.picture("duel_invitation");
    game.tap(byText(_l("LABEL.DUEL_ACCEPT")));
    EXPECT_TRUE(contains(lastFlags(game, boris), "duel[accept]"));
    EXPECT_EQ(*duels, std::vector<std::string>{"rt1_HEXLUMEpilot rt1_HEXLUMEboris"});
    game.waitUntil("the lookup is sent", [&] { return !game.server().commands("rt_init").empty(); });

    boris.duel("ask");
    EXPECT_TRUE(contains(lastFlags(game, boris), "duel[reject-2]"));
}

// A refusal uses the invitation up, so the acceptance sent after it starts nothing. After a new
// invitation the first acceptance starts the duel and its repetition is ignored, which leaves one
// pair.
TEST(Duel, AnAcceptanceCountsOnceAndOnlyAfterAnInvitation) {
    GameDriver game({.player = kira()});
    joinChat(game);
    goToCity(game);
    const auto duels = watchDuels();
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    // Needs the chat open, because it starts from Борис's row there. The end of the flags shows
    // that the invitation carries the sender's nick and is meant for Борис.
    const auto invite = [&] {
        tapRow(game, byText("Борис"));
        game.tap(byText(_l("LABEL.CHATACTION_DUEL")));
        game.tap(byText(_l("LABEL.DUEL_SEND")));
        acknowledge(game, "LABEL.BATTLEINVITE_SENT");
        EXPECT_TRUE(lastFlags(game, boris).ends_with("duel_from_nick[Кира] duel_to[rt1_HEXLUMEboris]"));
    };
    openChat(game);
    invite();
    boris.duel("reject-3");
    acknowledge(game, "LABEL.BATTLEINVITE_REJECT:-3");
    boris.duel("accept");
    game.wait(1000);
    EXPECT_TRUE(duels->empty());

    invite();
    boris.duel("accept");
    boris.duel("accept");
    game.waitUntilGone(byTag(MenuChat::SPRITE_TAG));
    EXPECT_EQ(*duels, std::vector<std::string>{"rt1_HEXLUMEboris rt1_HEXLUMEpilot"});
}

// The rival's record decides the signs on his tile. Spying on him puts a mark there, and his
// change to "inboy" -2 then raises the alarm for sector 2, with a button to follow him.
TEST(Spying, RaisesTheAlarmWhenTheRivalLooksForABattle) {
    GameDriver game({.player = kira(server::json(R"({"revenge": {"rt1boris": [8, 1]}})"))});
    joinChat(game);
    goToCity(game);
    Peer boris(game, "boris", R"({"nick": "Борис", "kills1h": 50, "killsir": 7})");
    const Query tile = byTag("useravat_" + boris.key());
    game.tap(byPicture("friend_icon3"));
    game.waitFor(byTextPart("Охота за головами"));
    EXPECT_TRUE(game.sees(byPicture("badge_killer3").inside(tile)));
    EXPECT_EQ(game.findAll(byPicture("skill_killer").inside(tile)).size(), 5u);
    EXPECT_EQ(game.findAll(byPicture("money_game").inside(tile)).size(), 3u);
    game.tap(tile);
    game.picture("friends_active");
    game.tap(byPicture("defbt_spy"));
    game.waitFor(byPicture("icon_attention").inside(tile));

    boris.announce(R"({"inboy": -2})");
    game.waitFor(byTextPart(_l("LABEL.SECTOR_TITLE.2")));
    EXPECT_TRUE(game.sees(byPicture("skill_wait").inside(tile)));
    EXPECT_TRUE(game.sees(byText(_l("LABEL.LOOKUP_GO.BT"))));
    game.picture("spy_alarm");

    // Five further lookups push out the one for Борис: his mark goes, and his tile offers spying
    // again.
    for (const char* other : {"a", "b", "c", "d", "e"}) MenuChat::addLookup(other, other);
    EXPECT_FALSE(game.sees(byPicture("icon_attention").inside(tile)));
    game.tap(tile);
    game.waitFor(byPicture("defbt_spy"));
}

// The lookup is registered directly instead of through the friends panel. "inboy" -2 stands for
// the second location, which is index 1 in last_battle.
TEST(Spying, TheAlarmsButtonFollowsTheRivalIntoTheLocation) {
    GameDriver game({.player = kira()});
    joinChat(game);
    goToCity(game);
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    game.wait(500);
    MenuChat::addLookup(boris.client.channel(), boris.key());
    boris.announce(R"({"inboy": -2})");
    game.tap(byText(_l("LABEL.LOOKUP_GO.BT")));
    game.waitUntil("the lookup opens", MainCity::isStartboyOpen);
    EXPECT_EQ(MainCity::last_battle.location, 1);
}

// The duel is started from the chat against a player of the server's own, then the same kill is
// reported twice. One "artk_tap" must go out, and it must name the promised bonus.
TEST(KillBonus, IsPaidOnceInADuelThatBeganInTheChat) {
    GameDriver game({.player = kira()});
    joinChat(game);
    goToCity(game);
    const Value rival = MenuChat::getUser(MenuChat::userKeyOf("pilot01"));
    openChat(game);
    tapRow(game, byText(rival["nick"].text()));
    game.tap(byText(_l("LABEL.CHATACTION_DUEL")));
    game.waitFor(byText(_l("LABEL.DUEL_SEND")));
    game.picture("duel_ask");
    game.tap(byText(_l("LABEL.DUEL_SEND")));
    game.waitForScreen(Constants::UISTATE_MAINBTL, 60'000);
    game.wait(5000);

    // The bonus has to be read before the kill, because the mark left by the kill withdraws it.
    const std::optional<KillBonus> bonus = MenuChat::getUserKillBns(rival["id"].text());
    ASSERT_TRUE(bonus);
    // Drops the requests made so far, so that the count below covers the two kills alone.
    game.server().forgetRequests();
    for (int kill = 0; kill < 2; ++kill) {
        MainBattle::onStage()->addKillMarks(MenuChat::getCurrentRtUserRwc(), rival["rwc"].text());
        game.waitForServer();
    }
    const std::vector<Value> taps = game.server().commands("artk_tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_TRUE(contains(toJson(taps.front()), bonus->artk_idd));
}

// The mark made at minute 0 blocks the bonus for 180 minutes: at 179 it is still withheld, at 181
// it is due again. The middle meeting returns before it marks anything, so the time keeps running
// from minute 0.
TEST(KillBonus, IsDueOnceInThreeHoursAlsoAcrossARestart) {
    const TempFolder folder;
    const auto meetBoris = [&folder](int minutes, bool is_due) {
        // A process of its own starts with fresh statics, so the mark can come back only through
        // the database and the stored credential.
        playInOwnProcess([&] {
            GameOptions options = {.player = kira(),
                                   .wall_ms = ManualClock::kDefaultStart + minutes * kMsPerMinute};
            // The same machine: the device keeps its credential as the server keeps its records.
            options.server.database = (folder.path() / "game.db").string();
            options.storage_folder = folder.path() / "home";
            GameDriver game(options);
            joinChat(game);
            Peer boris(game, "boris", R"({"nick": "Борис", "killsir": 2})");
            game.wait(500);
            ASSERT_EQ(MenuChat::getUserKillBns(boris.key()).has_value(), is_due);
            if (!is_due) return;
            MenuChat::addKillMark(boris.client.channel(), boris.key(), MenuChat::getCurrentRtUserRwc(),
                                  MenuChat::getCurrentRtUserId());
            EXPECT_FALSE(MenuChat::getUserKillBns(boris.key()));
            // The mark must be on the server before this process ends, or the next meeting would
            // not know of it.
            Core::sendChanges();
            game.waitForServer();
        });
    };
    meetBoris(0, true);
    meetBoris(179, false);
    meetBoris(181, true);
}

// A victim from another clan brings a bonus even without a streak: entry 4, or entry 5 with role
// 9, both at strength 4. For a clan mate the streak counts: 7 kills give entry 3. The same streak
// brings nothing for corporation 1 without a clan.
TEST(KillBonus, GoesByClanThenByStreak) {
    GameDriver game({.player = kira()});
    joinChat(game);
    game.user().stat_clan = "ours";
    const Value table = GameDBv3::getUserGameParamA(nullptr, "wins_in_row_hhbonus");
    const struct {
        const char* victim;
        int entry;
        int strength;
    } cases[] = {
        {R"({"level": 5, "corp": 1, "clan": ["theirs", 1]})", 4, 4},
        {R"({"level": 5, "corp": 1, "clan": ["theirs", 9]})", 5, 4},
        {R"({"level": 5, "corp": 0, "clan": ["ours", 1], "killsir": 7})", 3, 3},
        {R"({"level": 5, "corp": 1, "killsir": 7})", 0, 0},
        {R"({"level": 5, "corp": 0})", 0, 0},
        {R"({"level": 1, "corp": 0, "killsir": 1})", 0, 0},
    };
    for (const auto& [victim, entry, strength] : cases) {
        MenuChat::onServerMessage(Value::record({{"user_add", "victim"}, {"user_info", parseJson(victim)}}));
        // No bonus reads as a default KillBonus, which is what the rows with entry 0 and strength
        // 0 expect.
        const KillBonus bonus = MenuChat::getUserKillBns("victim").value_or(KillBonus());
        EXPECT_EQ(bonus.artk_idd, table[entry].text()) << victim;
        EXPECT_EQ(bonus.strength, strength) << victim;
    }

    // The property keeps at most 30 marks. The 31st pushes out the oldest, victim "0"; the second
    // between the marks makes their ages differ.
    for (int victim = 0; victim < 31; ++victim) {
        MenuChat::addKillMark("rwc", std::to_string(victim), "rwc", MenuChat::getCurrentRtUserId());
        game.wait(1000);
    }
    const Value marks = GameDBv3::getUserSrvPropO(nullptr, "revenge");
    EXPECT_EQ(marks.size(), 30u);
    EXPECT_FALSE(marks.has("0"));
}

}  // namespace
}  // namespace apsis
