// The battle screen, with the test in the server's place.
#include <gtest/gtest.h>

#include "base/text.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/battle/screen/field_scroll.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "support/staged_battle.h"

namespace apsis {
namespace {

using State = RtCore::TEV_USER_STATE;

// Delivers the items exactly as given, directly to RtCore. A turn counts as whole once an item
// with "simres" has come, so a caller can send a turn in several parts.
void push(const std::string& items) {
    RtCore::onServerMessage(Value::record(
        {{"battle_id", "staged"}, {"turn", 0}, {"turn_changes", parseJson("[" + items + "]")}}));
}

TEST(BattleScreen, TellsGroundFromParticipants) {
    StagedBattle battle(
        {.actors =
             R"([{"id": "gem", "body_type": 0, "phys_x": 350, "phys_y": 300, "bonus_item": "100|loot"}])"});
    const MainBattle& screen = battle.screen();
    const Point bot = battle.bot().position();
    const Point gem = screen.findParticipant("gem")->position();
    // Field units are scaled by 1.7 on the screen: 350 * 1.7 = 595.
    EXPECT_NEAR(distance(gem, {595, 289}), 0, 1.5);

    // From y = 800 down everything is ground, even far outside the field at x = -5000.
    EXPECT_EQ(screen.isPointInBgShape(-5000, 800), MainBattle::kGround);
    EXPECT_EQ(screen.isPointInBgShape(-5000, 799), MainBattle::kFree);
    // The capsule answers up to 34 px above its position and no longer at 35. The same distance
    // below it is already ground.
    EXPECT_EQ(screen.isPointInBgShape(bot.x, bot.y + 34, &battle.me()), MainBattle::kGround);
    EXPECT_EQ(screen.isPointInBgShape(bot.x, bot.y - 34, &battle.me()), MainBattle::kPlayer);
    EXPECT_EQ(screen.isPointInBgShape(bot.x, bot.y - 35, &battle.me()), MainBattle::kFree);
    // Without a participant as the third argument the others are not looked for, so even the bot's
    // own position is free.
    EXPECT_EQ(screen.isPointInBgShape(bot.x, bot.y, nullptr), MainBattle::kFree);
    EXPECT_EQ(screen.isPointInBgShape(gem.x, gem.y, &battle.me()), MainBattle::kFieldItem);
    // The participant passed in is left out of the search, so the bot does not find itself.
    EXPECT_FALSE(screen.isPointInPlayer(bot.x, bot.y, &battle.bot()));
}

TEST(BattleScreen, DraggingScrollsWithinTheFieldAndDoesNotFire) {
    StagedBattle battle;
    GameDriver& game = battle.game;
    game.drag({900, 300}, {800, 250});
    // The field follows the drag sideways, 900 to 800 being -100, and ignores its vertical part of
    // 50.
    EXPECT_NEAR(battle.screen().fg_field->x(), -100, 2);
    EXPECT_EQ(battle.screen().fg_field->y(), 0);
    EXPECT_NEAR(battle.screen().deco3_field->x(), 0.8 * battle.screen().fg_field->x(), 1e-6);

    game.drag({1300, 400}, {100, 400});
    // The drag of 1200 px would carry the field far past its end. The limit is the view width of
    // 1366 less the field's width, 37 * 25 * 1.7 + 40 = 1612.5, which leaves about -246.
    EXPECT_EQ(battle.screen().fg_field->x(), 1366 - toInt(37 * 25 * 1.7 + 40))
        << "the last block bounds the field";
    // Gives a shot released by the drag time to reach the server before its absence is checked.
    game.wait(1000);
    EXPECT_TRUE(battle.moves().empty());

    battle.playTurn();
    EXPECT_NEAR(battle.me().localToGlobal().x, 50, 2) << "the next turn brings the capsule back into view";
}

// The countdown must send the move by itself, and a key pressed after that must not send another.
TEST(BattleScreen, TheCountdownSendsTheMoveOnce) {
    StagedBattle battle;
    battle.game.waitUntil(
        "the last seconds", [&] { return battle.screen().turntime_sec == 4; }, 90'000);
    EXPECT_TRUE(battle.game.sees(byText("04")));
    EXPECT_TRUE(battle.moves().empty());

    // With 4 seconds left this wait runs past zero, so the space key comes after the move has gone
    // out.
    battle.game.wait(5000);
    battle.game.pressKey(Key::kSpace);
    battle.game.wait(500);
    ASSERT_EQ(battle.moves().size(), 1u);
    EXPECT_EQ(battle.moves()[0]["state"].toInt(), State::inbattle_turnready);
    EXPECT_EQ(battle.moves()[0]["client_rt_token"].text(), "token");
    EXPECT_EQ(battle.screen().waiting4server, MainBattle::kMoveSent);
    EXPECT_TRUE(battle.game.sees(byPicture("icon_gok")));
}

TEST(BattleScreen, AMoveThatIsTakenShowsTheReadyMarkAlsoAfterTheTurnsResult) {
    StagedBattle battle;
    battle.game.server().service().edit([&battle](server::World& world) {
        world.realtime_commands["user_event_zarvo"] = [&battle](server::RealtimeCall&) {
            // The turn's result is pushed while the move is still being handled, so it arrives
            // ahead of the reply to that move. The late reply must still put up the ready mark,
            // not the waiting one.
            battle.pushTurn();
            return Value::record();
        };
    });
    battle.game.pressKey(Key::kSpace);
    battle.game.waitUntil("the turn is replayed", [&] { return battle.screen().combat_sturn == 1; });
    battle.game.wait(1500);
    ASSERT_EQ(battle.moves().size(), 1u);
    EXPECT_TRUE(battle.game.sees(byPicture("icon_gok")));
    EXPECT_FALSE(battle.game.sees(byPicture("icon_gwai")));
}

TEST(BattleScreen, ASplitTurnIsReplayedOnceItIsWhole) {
    StagedBattle battle;
    const double start = battle.bot().x();
    // The first half has no "simres" item, so it must be held back: the bot stays where it is,
    // however long the wait, and firing is blocked.
    push(
        R"({"replace_id": "#bot#1", "replace_with": "heir"}, {"tick": 500}, {"id": "heir", "xyr": [500, 117]})");
    battle.game.wait(2000);
    EXPECT_EQ(battle.bot().x(), start);
    EXPECT_FALSE(battle.screen().iCanFire());

    // The "simres" item completes the turn, and the replay runs through both halves in order. Its
    // "turn" of 7 becomes combat_sturn, not the 0 that push puts on the message.
    push(
        R"({"id": "me", "xbid": "1", "xbt": "block_broken", "block_id": "b14_0"}, {"simres": 0, "turn": 7})");
    // The move stands behind a tick of 500, so at 400 the bot has not yet been touched.
    battle.game.wait(400);
    EXPECT_EQ(battle.bot().x(), start);
    battle.game.wait(1000);
    // The xyr value of 500 is scaled to 500 * 1.7 = 850.
    EXPECT_NEAR(battle.bot().x(), 850, 1);
    EXPECT_EQ(battle.screen().combat_sturn, 7);
    // The replacement renames the bot and adds nobody, which is why battle.bot() still reaches it.
    EXPECT_EQ(battle.screen().participants().size(), 2u);

    // A point on the block that the turn has broken. It goes on counting as ground after its own
    // replay and is free only after the next one.
    const Point crest = MainBattle::pointS2L(Point(350, 99));
    EXPECT_EQ(battle.screen().isPointInBgShape(crest.x, crest.y), MainBattle::kGround)
        << "until the next replay";
    battle.playTurn();
    EXPECT_EQ(battle.screen().isPointInBgShape(crest.x, crest.y), MainBattle::kFree);
}

TEST(BattleScreen, MalformedChangeItemsDoNotStopTheBattle) {
    StagedBattle battle;
    battle.game.allowWarning("changeset item skipped");
    battle.game.allowWarning("updateBullet skipped");
    // Mixes wrong types, unknown ids, missing fields and numbers far out of range. Each item must
    // be passed over by itself, so that the turn still ends and the next move can be made.
    battle.playTurn(R"(null, 5, "text", [], {}, {"id": "nobody"}, {"id": {}}, {"tick": "soon"}, {"tick": -9},
        {"replace_id": "nobody", "replace_with": "me"}, {"global_eff": 3}, {"id": "me", "xbid": "1"},
        {"id": "me", "xbid": "1", "xbt": "pistol"}, {"id": "me", "xbid": "1", "xbt": "boom", "xyr": "here", "xbt_r": 4},
        {"id": "me", "xbid": "2", "xbt": "block_broken", "block_id": []}, {"id": "#bot#1", "xyr": [1e300, null]},
        {"id": "#bot#1", "abils_obj": {"health": "x", "ini_health": 0, "fortify_idx": 1e12}, "eff": 7, "phys_weapon": "spoon"},
        {"id": "#bot#1", "eff": "killer", "kill_from": "#bot#1", "kill_to": "nobody"},
        {"id": "#bot#1", "eff": "boost_on", "eff_rte_id": -1}, {"id": "#bot#1", "gather_bonus_item": "999999", "id_by": "me"})");
    // One of the items tries to give the id "me" to a participant who does not exist.
    EXPECT_TRUE(battle.me().isOwn());
    battle.game.pressKey(Key::kSpace);
    battle.game.wait(500);
    EXPECT_EQ(battle.moves().size(), 1u);
}

TEST(BattleScreen, ChatGoesToItsSenderAndOnlyListedSmileysShow) {
    // The refid 123 begins with 12, so a match on part of the id would credit the first message to
    // Кира. The nick also carries a tag, which must not show in the chat line.
    StagedBattle battle({.card = "nick[[<b>Кира]];refid[123];"});
    battle.screen().showUserChatMsg("12", "чужой");
    // One character more than the 200 that are shown, so the line is cut and ends in dots.
    battle.screen().showUserChatMsg("123", std::string(201, 'z'));
    EXPECT_TRUE(battle.game.sees(byText("чужой")));
    EXPECT_TRUE(battle.game.sees(byTextPart("Кира: " + std::string(200, 'z') + "...")));

    const int parts = battle.me().numChildren();
    // A path that is not in the list of smileys must add no child to the capsule, whereas a listed
    // one adds exactly one and takes it away again later.
    battle.screen().showUserChatMsg("123", "smile:../../help/aim.png");
    EXPECT_EQ(battle.me().numChildren(), parts);
    battle.screen().showUserChatMsg(
        "123", "smile:" + GameDBv3::getUserGameParamA(nullptr, "battle_smiley_items")[1].text());
    EXPECT_EQ(battle.me().numChildren(), parts + 1);
    battle.game.wait(22'000);
    EXPECT_EQ(battle.me().numChildren(), parts);
    EXPECT_FALSE(battle.game.sees(byText("чужой")));
}

// A line is 400 px wide and wraps; the newest stands level with the foot of the turn panel's dial, which is
// drawn to stand clear of it. A kill line is long, and nicks longer.
TEST(BattleScreen, AMessageLineIs400PxWideAndClearOfTheTurnDial) {
    StagedBattle battle;
    battle.screen().addPlayerInfoPanelMsg("капсула пилота Пульсар-37g сбита, и Квазар-72p тоже!",
                                          &battle.me());
    const Ref<Node> line = battle.game.waitFor(byTextPart("капсула пилота"));
    const Ref<UISprite> dial = battle.game.find(byPicture("turn_eff")).as<UISprite>();
    const double dial_left = dial->localToGlobal({dial->ww() / 2.0, dial->hh() / 2.0}).x - dial->ww() / 2.0;
    EXPECT_EQ(line->boundsIn(nullptr).width, 400);
    EXPECT_LT(line->boundsIn(nullptr).right(), dial_left);
    EXPECT_GT(line->boundsIn(nullptr).height, 20) << "it wraps";
    battle.game.picture("battle_kill_line");
}

// Three stars: one at the bot, one at the own capsule and one at an actor placed far off.
TEST(BattleScreen, StarsGoToWhoeverIsNearAndFadeAfterTwoTurns) {
    StagedBattle battle({.actors = R"([{"id": "far", "body_type": 0, "phys_x": 350, "phys_y": 440}])"});
    GameDriver& game = battle.game;
    const auto taps = [&] { return game.server().commands("artk_tap").size(); };
    const std::size_t before = taps();

    battle.screen().addKillStar("7|apply", &battle.bot(), {});
    battle.screen().addKillStar("7|apply", &battle.me(), {}, StagedBattle::kMe, 200 * 200);
    battle.screen().addKillStar("7|apply", battle.screen().findParticipant("far"), {});
    game.wait(4000);
    // One star has gone although nothing was tapped, so it went to somebody other than the own
    // player.
    EXPECT_EQ(game.findAll(byPicture("kill star")).size(), 2u);
    EXPECT_EQ(taps(), before);

    game.wait(3000);
    // Only the star that reaches the own capsule is booked, and it is booked once.
    EXPECT_EQ(taps(), before + 1);
    battle.playTurn();
    battle.playTurn();
    // The star nobody took outlasts two turns and leaves with the third.
    EXPECT_TRUE(game.sees(byPicture("kill star")));
    battle.playTurn();
    game.waitUntilGone(byPicture("kill star"), 2000);
}

TEST(BattleScreen, TheMagnetDrawsAStarToTheOwnCapsule) {
    StagedBattle battle({.items = {"53"}});
    GameDriver& game = battle.game;
    Core::tapArtifact(std::to_string(game.user().getArtfsByArtkId(53).at(0)->artifact_id) + "|use");
    game.waitForServer();

    // A bare sprite serves as the place where the star starts, 120 px to the side and 120 px above
    // the capsule, about 170 px away.
    const Ref<UISprite> source = UISprite::create();
    source->setPosition(battle.me().position() + Point(120, -120));
    battle.screen().addKillStar("7|apply", source, {});
    game.waitUntil(
        "the star is booked", [&] { return !game.server().commands("artk_tap").empty(); }, 6000);
}

// Silence here means that no turn is pushed after the player's move, while rt_query returns an
// error instead of a result.
TEST(BattleScreen, ASilentServerSendsThePlayerBackToTheCity) {
    StagedBattle battle;
    battle.game.server().service().edit([](server::World& world) {
        world.commands["rt_query"] = [](server::Call&) { return parseJson(R"({"rt_data": {"error": -5}})"); };
    });
    battle.game.wait(85'000);
    // Together with the short wait below this pins the moment of giving up: not before 85'000, but
    // within 4000 after it.
    EXPECT_FALSE(battle.screen().battle_finished);
    battle.game.waitFor(byText(_l("LABEL.RTCONNECTION.ERROR")), 4000);
    battle.game.picture("battle_connection_lost");
    // Leaving is reported to the server as a surrender, in the last move sent.
    EXPECT_EQ(battle.moves().back()["state"].toInt(), State::finished_surrend);

    battle.game.tap(byText(_l("OK")));
    battle.game.waitForScreen(Constants::UISTATE_MAINCITY);
    battle.game.waitUntil("the shutters open", [] { return !MainBattle::isStvorkiActive(); });
}

TEST(BattleScreen, EachLoserIsListedOnceByTheWholeName) {
    // "Bob" is contained in "Bobby", so a search for part of the list would leave him out. The
    // second Bob must not be listed again. States 10 and 11 both count as lost.
    StagedBattle battle({.rivals = {"nick[[Bobby]];", "nick[[Bob]];", "nick[[Bob]];"}});
    battle.playTurn(
        R"({"id": "rival0", "state": 11}, {"id": "rival1", "state": 10}, {"id": "rival2", "state": 11})");
    EXPECT_EQ(MainBattle::current_loosers, "Bobby, Bob");
}

TEST(BattleScreen, AnotherPlayersCardCannotNameAPictureOutsideTheWeb) {
    StagedBattle battle({.rivals = {"nick[[Ёж]];ppic[[file:///etc/portrait.png]];"}});
    EXPECT_FALSE(battle.game.sees(byPicture("portrait.png")));
    // The refused address is replaced by a corporation logo in the rival's icon, so the icon does
    // not stay empty.
    EXPECT_TRUE(battle.game.sees(byPicture("corplogo0").inside(byTag("viewiconDn_rival0"))));
}

TEST(BattleScreen, CertainBattlesOpenWithALessonAndTheTurnLimitIsExplained) {
    // The first element spells out std::pair, from which the type of the others is deduced. The
    // fifth battle has no opening lesson and serves to show the one about the turn limit.
    for (const auto& [battle_number, lesson] :
         {std::pair(4, "CMB2"), {5, ""}, {6, "CMB3"}, {8, "CMB4"}, {10, "CMB5"}}) {
        playInOwnProcess([number = battle_number, page = std::string(lesson)] {
            // The battle being opened is not yet counted, hence one less than its number.
            StagedBattle battle({.battles_fought = number - 1, .tutorials = true});
            EXPECT_EQ(GameTutorial::isTutorialDialogActive(), !page.empty()) << number;
            const std::string id = page.empty() ? "CMB6" : page;
            if (page.empty()) battle.playTurn(R"({"global_eff": "turnlimit"})");
            battle.game.picture("battle_lesson_" + toLower(id), 4000);
            // A lesson that has been shown is no longer offered.
            EXPECT_FALSE(GameTutorial::isTutorialWindowShownable("TUTORIAL.BATTLE." + id));
        });
    }
}

}  // namespace
}  // namespace apsis
