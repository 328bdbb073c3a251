/*
 * Checks what a battle's screen shows while it replays the turns a server would send. A test
 * stages a battle, hands it JSON records that carry an "id" with a change of place, bullet, effect
 * or state, lets game time run, and then looks at sprites, texts, particles or the requests sent.
 * Where the middle of a turn matters, the turn goes in through pushTurn and the test steps the
 * clock itself; playTurn serves where the outcome counts. Places in the records are in server
 * units, which the screen stretches by 1.7 and turns upside down. The last tests feed creatures
 * and damaged records to the same code.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/text.h"
#include "core/i18n.h"
#include "core/time_util.h"
#include "game/battle/participant/pictures.h"
#include "game/battle/participant/pilot_face.h"
#include "scene/particles.h"
#include "support/staged_battle.h"

namespace apsis {
namespace {

// Two finds carry a bonus_item, in the form of a number, a bar and what is done with it. The dot
// has neither bonus nor radius, so it stands for things that are worth nothing to gather.
constexpr const char* kFinds = R"([
    {"id": "coins", "body_type": 0, "phys_x": 330, "phys_y": 125, "phys_rad": 17, "bonus_item": "800|apply"},
    {"id": "ore", "body_type": 0, "phys_x": 420, "phys_y": 260, "phys_rad": 17, "bonus_item": "100|loot"},
    {"id": "dot", "body_type": 0, "phys_x": 700, "phys_y": 200}])";

// The health is what remains, not the damage: after a start at 100, botHit("hit", 88) makes the
// screen show -12. The doubled braces are how fmt writes a single one.
std::string botHit(const char* effect, int health) {
    return fmt::format(R"({{"id": "#bot#1", "eff": "{}", "abils_obj": {{"health": {}, "ini_health": 100}}}})",
                       effect, health);
}

// The server reports a place every 50 ms, which is three frames. The bullet moves 20 units a step,
// so 20 * 1.7 / 3 = 11.3 px are due in each frame; without smoothing it would jump 34 px in one
// frame and stand still in the next two.
TEST(Replay, BulletsAndCapsulesGlideEvenlyBetweenTheServersSteps) {
    StagedBattle battle;
    std::string items;
    for (int step = 1; step <= 20; ++step) {
        items += fmt::format(
            R"({{"tick": {0}, "tick2": {0}}}, {{"id": "me", "xbid": "1", "xbt": "pistol", "xyr": [{1}, 300]}},
                                {{"id": "#bot#1", "xyr": [{2}, 200]}},)",
            50 * step, 150 + 20 * step, 560 - 10 * step);
    }
    // Each step ends with a comma, so this last record closes the list as well as giving the turn
    // an end after the last movement at 1000.
    battle.pushTurn(items + R"({"tick": 1100, "tick2": 1100})");
    // The 36 frames watched below last 600 ms. Starting at 300 they end near 900, before the last
    // step at 1000, so no frame falls into the rest after the movement.
    battle.game.wait(300);
    const Ref<UISprite> bullet = battle.me().activeBullets().at(0).spr;
    for (int frame = 0; frame < 36; ++frame) {
        // Not a place: the point merely holds two x values, the bullet's in x and the bot's in y.
        const Point before(bullet->x(), battle.bot().x());
        battle.game.tick();
        EXPECT_NEAR(bullet->x() - before.x, 20 * 1.7 / 3, 1) << frame;
        EXPECT_NEAR(battle.bot().x() - before.y, -10 * 1.7 / 3, 1) << frame;
    }
    // No record ends the bullet with a hit or a boom, yet it must be gone after the turn. The bot
    // rests where the last step left it: x = 560 - 200 = 360, and 360 * 1.7 = 612.
    battle.game.wait(1500);
    EXPECT_TRUE(bullet->isDisposed());
    EXPECT_EQ(battle.bot().position(), Point(612, 459));
}

TEST(Replay, ABulletAtRestFadesAndItsEndShowsWhatItMet) {
    StagedBattle battle;
    // Counts the blasts still lying in the layer, so it grows with every new one until the layer
    // is emptied.
    const auto blasts = [&] {
        return std::ranges::count_if(battle.screen().blbultr_field->children(),
                                     [](const Ref<Node>& node) { return nameOf(*node) == "blast"; });
    };
    // A pistol bullet lives 8 s of the simulation; each of its steps here is shorter than the flicker's 2 px.
    battle.pushTurn(R"({"tick": 0, "tick2": 0}, {"id": "me", "xbid": "1", "xbt": "pistol", "xyr": [200, 300]},
        {"tick": 400, "tick2": 6000}, {"id": "me", "xbid": "1", "xbt": "pistol", "xyr": [201, 301]},
        {"tick": 600, "tick2": 7800}, {"id": "me", "xbid": "1", "xbt": "pistol", "xyr": [202, 300]},
        {"id": "me", "xbid": "2", "xbt": "pistol", "xyr": [300, 300]},
        {"id": "me", "xbid": "3", "xbt": "pistol", "xyr": [400, 300]},
        {"tick": 800, "tick2": 7900}, {"id": "me", "xbid": "1", "xbt": "hit", "xyr": [202, 300]},
        {"tick": 1000, "tick2": 8000}, {"id": "me", "xbid": "2", "xbt": "boom", "weap": "kamuh_spikes", "xyr": [300, 300], "xbt_r": [40]},
        {"tick": 1200, "tick2": 8100}, {"id": "me", "xbid": "3", "xbt": "boom", "xyr": [400, 300], "xbt_r": [40]},
        {"tick": 2000, "tick2": 0})");
    // The records carry two clocks: tick says when a record is played, tick2 how far the
    // simulation has come. At 500 the bullet has passed the record with tick2 6000, and at 700 the
    // one with 7800, so it is fainter the second time although hardly any playing time has gone
    // by.
    battle.game.wait(500);
    const Ref<UISprite> bullet = battle.me().activeBullets().at(0).spr;
    EXPECT_NEAR(bullet->alpha(), 0.5, 0.001);
    battle.game.wait(200);
    EXPECT_NEAR(bullet->alpha(), 0.3, 0.001);

    // From here each wait of 200 ms passes one more ending: at 900 the hit of bullet 1, at 1100
    // the boom of bullet 2, at 1300 the boom of bullet 3.
    battle.game.wait(200);
    EXPECT_EQ(blasts(), 1);
    EXPECT_TRUE(battle.game.sees(byPicture("pistol-hit")));
    battle.game.wait(200);
    // The boom with the weapon kamuh_spikes ends its bullet but leaves no blast, so the count
    // stays while the bullets fall from two to one.
    EXPECT_EQ(blasts(), 1);
    EXPECT_EQ(battle.me().activeBullets().size(), 1u);
    battle.game.wait(200);
    EXPECT_EQ(blasts(), 2);
    EXPECT_TRUE(battle.me().activeBullets().empty());
}

// A turn's marks hold a while after its end; then the layer fades and loses all of them at once, also those
// that the next turn has left meanwhile.
TEST(Replay, TheMarksOfATurnHoldAndThenGoAllAtOnce) {
    StagedBattle battle;
    const Ref<UISprite> layer = battle.screen().blbultr_field;
    // The number serves as the bullet's id and as its x, so two calls give two separate bullets
    // whose marks lie apart.
    const auto boom = [](int x) {
        return fmt::format(
            R"({{"id": "me", "xbid": "{0}", "xbt": "boom", "xyr": [{0}, 300], "xbt_r": [40]}})", x);
    };
    battle.playTurn(boom(300) + R"(, {"tick": 100, "tick2": 100})");
    const std::size_t marks = layer->children().size();
    EXPECT_GT(marks, 0u);
    EXPECT_EQ(layer->alpha(), 1);

    // This turn lasts 3000 ms, so it is still being played when the layer is found empty after
    // 1100. The marks therefore go by their own time and do not wait for the running turn.
    battle.pushTurn(boom(400) + R"(, {"tick": 3000, "tick2": 3000})");
    battle.game.wait(100);
    EXPECT_GT(layer->children().size(), marks);
    battle.game.wait(1000);
    EXPECT_TRUE(layer->children().empty());
    // The layer has to be opaque again after its fade, or the marks of later turns would be
    // invisible.
    EXPECT_EQ(layer->alpha(), 1);
}

// The bot's health goes 100, 88, 93 and 93 through the turns, so the labels expected are 88 - 100
// = -12 and 93 - 88 = +5. The second one is a gain although its effect is a critical hit: the
// number follows the health, not the effect's name.
TEST(Replay, HitsShowOnTheCapsuleAndOnThePilotsFace) {
    StagedBattle battle({.actors = kFinds});
    battle.game.wait(2000);
    battle.playTurn(botHit("hit", 88));
    EXPECT_TRUE(battle.game.sees(byText("-12")));
    battle.game.waitUntil(
        "the pilot minds", [&] { return !battle.bot().face().mood().empty(); }, 1000);

    // A later item must not play the effect again that is still merged into the record.
    battle.playTurn(botHit("hit_krit", 93));
    battle.game.waitFor(byText("+5"));
    battle.game.waitFor(byText(_("LABEL.CAPSL.KRIT_HIT")));
    // The label of the critical hit must have gone by itself first; otherwise the check after the
    // next turn could not tell an old label from one shown again.
    battle.game.wait(4000);
    battle.playTurn(R"({"id": "#bot#1", "xyr": [570, 117]})");
    battle.game.wait(600);
    EXPECT_FALSE(battle.game.sees(byText(_("LABEL.CAPSL.KRIT_HIT"))));

    // Several effects share one turn, with the health unchanged at 93, to show that they can be
    // drawn together.
    battle.playTurn(botHit("hit_fld", 93) +
                    R"(, {"id": "me", "eff": "boost_on", "eff_rte": "cb_power", "eff_rte_id": 403},
        {"id": "me", "eff": "aim_fuzz"}, {"id": "me", "xbid": "1", "xbt": "boom", "xyr": [450, 130], "xbt_r": [200]})");
    battle.game.picture("battle_effects", 100);
    // The icon's tag runs the capsule's id "me" and the effect's route "cb_power" together. The
    // boost_off below repeats that route without the eff_rte_id, and this must be enough to find
    // the icon.
    EXPECT_TRUE(battle.game.sees(byTag("cb_mecb_power:cap_icon")));
    battle.playTurn(R"({"id": "me", "eff": "boost_off", "eff_rte": "cb_power"})");
    battle.game.waitUntilGone(byTag("cb_mecb_power:cap_icon"), 1000);
}

// The third number of xyr is the angle in radians. At 0.5 the capsule aims to the right and the
// pilot keeps scaleX 1; 3 is just short of half a turn, so it aims to the left and the pilot is
// mirrored.
TEST(Replay, APilotFollowsTheCapsuleAndLooksWhereItAims) {
    StagedBattle battle;
    battle.playTurn(R"({"id": "#bot#1", "xyr": [300, 380, 0.5]})");
    battle.game.wait(8000);
    const Ref<UISprite> pilot = battle.bot().face().sprite();
    EXPECT_LT(distance(pilot->position(), battle.bot().position()), 220);
    EXPECT_EQ(pilot->scaleX(), 1);
    battle.playTurn(R"({"id": "#bot#1", "xyr": [300, 380, 3]})");
    battle.game.waitUntil(
        "the pilot turns", [&] { return pilot->scaleX() == -1; }, 5000);

    // The pilot outlasts the record that puts the bot into state 11: it is still there right after
    // the turn and is disposed of within the next two seconds. The reference taken above keeps the
    // sprite at hand for both checks.
    battle.playTurn(R"({"id": "#bot#1", "state": 11})");
    EXPECT_FALSE(pilot->isDisposed());
    battle.game.wait(2000);
    EXPECT_TRUE(pilot->isDisposed());
}

// In the staged dictionary prob='101' makes a phrase certain and prob='0' rules it out, so chance
// has no part in the results.
TEST(Replay, ABotTauntsInOrderOfImportanceAndMakesSmallTalkOnceATurn) {
    StagedBattle battle;
    zunI18nMan::addLocaleDict("taunts", parseJson(R"({
        "INCOMBAT.BOTSMILIE:low_health": "prob='0' low", "INCOMBAT.BOTSMILIE:kill_punch": "prob='101' kill",
        "INCOMBAT.BOTSMILIE:punched": "prob='101' hit", "INCOMBAT.BOTSMILIE:beginning": "prob='101' hello",
        "INCOMBAT.BOTSMILIE:endgame": "prob='101' bye", "INCOMBAT.BOTSMILIE.cm2tr9": "prob='101' scripted"})"));
    zunI18nMan::switchLocale("taunts");
    // Sets the turn number before asking, because the choice depends on it. The last word is
    // enough to tell the phrases apart, and "" stands for silence.
    const auto taunt = [&](int turn, const TurnEvents& events) {
        battle.screen().combat_sturn = turn;
        const auto phrase = BattleFauna::getBattlePunchFrase(events, battle.bot());
        return phrase ? split(*phrase, " ").back() : "";
    };
    EXPECT_EQ(taunt(0, {}), "");
    // The event low_health has a phrase that can't be drawn, so the choice moves on to punched
    // instead of ending in silence. In the next line the kill wins over the punch.
    EXPECT_EQ(taunt(1, {{"low_health", 1}, {"punched", 2}}), "hit");
    EXPECT_EQ(taunt(1, {{"kill_punch", 1}, {"punched", 2}}), "kill");
    // Small talk needs no event, but a second request in turn 4 gets nothing; turn 5 is a new turn
    // and may speak again.
    EXPECT_EQ(taunt(4, {}), "hello");
    EXPECT_EQ(taunt(4, {}), "");
    EXPECT_EQ(taunt(5, {}), "bye");
    // A phrase whose key ends in this turn's number goes before the phrase for the event.
    EXPECT_EQ(taunt(9, {{"punched", 1}}), "scripted");
}

// The same tap on the same place is made before and after the first played turn. Only the second
// may open a hint.
TEST(Replay, ItemsAndOpponentsExplainThemselvesFromTheSecondTurnOn) {
    StagedBattle battle({.actors = kFinds});
    const Point coins = battle.screen().findParticipant("coins")->localToGlobal();
    battle.game.tapAt(coins);
    EXPECT_FALSE(battle.game.sees(byTag("coins")));
    battle.playTurn(botHit("hit", 75));
    battle.game.tapAt(coins);
    battle.game.waitFor(byTextPart("Горсть монет"));
    battle.game.picture("battle_item_hint");
    battle.game.tap(byTag("viewicon_#bot#1"));
    // The hint shows the health that the played turn left, not the 100 the bot began with.
    battle.game.waitFor(byText("75").inside(byTag(StagedBattle::kBot)));
    battle.game.picture("battle_player_hint");
    // Taps that ask for a hint must not be taken as the player's move.
    EXPECT_TRUE(battle.moves().empty());
}

// The id_by of a gather record tells who gets the bonus. Of the two finds the bot takes the ore
// and the player the coins, so one artk_tap is due. The two records about "me" itself carry no
// bonus and must neither book anything nor take the capsule out of play.
TEST(Replay, OnlyTheGathererGetsABonus) {
    StagedBattle battle({.actors = kFinds});
    // Drops the requests made while the battle was set up, so that the count below belongs to this
    // turn.
    battle.game.server().forgetRequests();
    battle.playTurn(R"({"id": "ore", "eff": "gather", "gather_bonus_item": "100|loot", "id_by": "#bot#1"},
                       {"id": "coins", "eff": "gather", "gather_bonus_item": "800|apply", "id_by": "me"},
                       {"id": "me", "eff": "gather"}, {"id": "me", "eff": "boom"})");
    battle.game.waitForServer();
    EXPECT_EQ(battle.game.server().commands("artk_tap").size(), 1u);
    EXPECT_FALSE(battle.screen().findParticipant("coins")->inPlay());
    EXPECT_TRUE(battle.me().inPlay());
    battle.game.picture("battle_bonus");
}

// The player gathers this bonus, yet no artk_tap follows for it. The spinner would then have no
// answer to wait for and must not stay on the screen.
TEST(Replay, ABonusThatCannotBeBookedLeavesNoSpinnerBehind) {
    StagedBattle battle({.actors = R"([{"id": "fee", "body_type": 0, "phys_x": 330, "phys_y": 125,
                                        "phys_rad": 17, "bonus_item": "20|apply_createclan"}])"});
    battle.game.server().forgetRequests();
    battle.playTurn(
        R"({"id": "fee", "eff": "gather", "gather_bonus_item": "20|apply_createclan", "id_by": "me"})");
    battle.game.waitForServer();
    EXPECT_TRUE(battle.game.server().commands("artk_tap").empty());
    EXPECT_FALSE(battle.game.sees(byPicture("miniprl_arc")));
}

TEST(Replay, TheResultsWaitWhileTheWinnerCollectsTheField) {
    StagedBattle battle({.actors = kFinds});
    battle.pushTurn(R"({"id": "#bot#1", "state": 11}, {"id": "me", "state": 12})");
    battle.game.tick();
    // The field holds a moment on the game's clock, not a length of time, hence the subtraction.
    // The tolerance of 50 ms leaves room for the frame that has just passed.
    EXPECT_NEAR(MainBattle::finishDelayTill_ms - zunTimeUtil::getTickMs(), 5500, 50);
    battle.game.picture("battle_collecting", 1500);
    battle.game.wait(3500);
    // The dot goes too, although it has no bonus. It can still be looked up by its id after its
    // sprite has been disposed of.
    EXPECT_TRUE(battle.screen().findParticipant("dot")->isDisposed());
}

// The records lack fields, hold the wrong types, or give numbers beyond any screen; an ini_health
// of 0 would also be a divisor for a share of health. The battle has to play on past them.
TEST(Replay, DamagedItemsDoNoHarm) {
    StagedBattle battle(
        {.actors = R"([{"id": "odd", "body_type": 0, "bonus_item": 7.5, "phys_x": "x", "phys_rad": -3}])"});
    battle.game.allowWarning("updateBullet skipped");
    battle.playTurn(R"({"id": "me", "xbid": "1"}, {"id": "me", "xbid": "1", "xbt": "pistol"},
        {"id": "me", "xbid": "2", "xbt": "boom", "xyr": "there", "xbt_r": 5}, {"id": "me", "xbid": "3", "xbt": "block_broken"},
        {"id": "me", "xbid": "4", "xbt": "granat", "xyr": [1e300, null], "contact": {}},
        {"id": "#bot#1", "abils_obj": {"health": 5, "ini_health": 0, "fortify_idx": -9}, "xyr": [1e300, -1e300, "up"]},
        {"id": "odd", "eff": "jumper", "phys_weapon": "pistol"}, {"id": "#bot#1", "phys_weapon": "spoon", "eff": "boost_on"},
        {"id": "me", "abils_obj": 3, "phys_force": "hard", "phys_rot": []})");
    // Proof that the battle still works after the damaged turn: the player can aim and fire, and
    // exactly one move comes of it.
    battle.pointAt({200, -100});
    battle.game.pressKey(Key::kSpace);
    battle.game.wait(3000);
    EXPECT_EQ(battle.moves().size(), 1u);
    EXPECT_FALSE(battle.bot().visible());
}

// The types 3, 4 and 5 stream and sit at x 200, 400 and 600, which the loop below relies on. Type
// 6 has no size and adds no emitting system, hence three out of four actors.
TEST(Replay, WindsAndHolesTakeTheirShapeFromTheirActors) {
    StagedBattle battle({.actors = R"([
        {"body_type": 3, "phys_x": 200, "phys_y": 350, "phys_dx": 50, "phys_dy": 20, "phys_rot": 0.5},
        {"body_type": 4, "phys_x": 400, "phys_y": 350, "phys_dx": 40, "phys_dy": 40},
        {"body_type": 5, "phys_x": 600, "phys_y": 350, "phys_dx": 20, "phys_dy": 20},
        {"body_type": 6, "phys_x": 700, "phys_y": 350}])"});
    battle.playTurn();
    std::vector<Ref<ParticleSystem>> currents;
    for (const Ref<Node>& node : battle.screen().blptkl_field->children()) {
        if (const auto system = node.as<ParticleSystem>(); system && system->isEmitting())
            currents.push_back(system);
    }
    ASSERT_EQ(currents.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(currents[i]->emitter, MainBattle::pointS2L(Point(200 * (i + 1), 350)));
        EXPECT_GT(currents[i]->numParticles(), 0);
    }
    // Packs the start and end size of a particle into one point, so that one distance compares
    // both.
    const auto sizes = [&](int i) {
        return Point(currents[i]->config.start_size.value, currents[i]->config.end_size.value);
    };
    // 50 * 1.7 = 85 and 20 * 1.7 = 34; the height and the angle change sign because y grows
    // downwards on the screen.
    EXPECT_LT(distance(currents[0]->config.area, {85, -34}), 0.01);
    EXPECT_EQ(currents[0]->config.angle.value, -0.5);
    // Type 4 is 40 * 1.7 = 68 px wide: its particles start at four times that, 272, and end at
    // half, 34. Type 5 does the reverse with 20 * 1.7 = 34 px, from 17 to 136.
    EXPECT_LT(distance(sizes(1), {272, 34}), 0.01);
    EXPECT_LT(distance(sizes(2), {17, 136}), 0.01);
}

TEST(Replay, AnAmoebaWatchesTheNearestCapsuleAndDriftsAway) {
    StagedBattle battle;
    GameDriver& game = battle.game;
    FaunaAi& shared = battle.screen().fauna_ai;
    const Ref<UISprite> rock = addAt(battle.screen().fg_field, UISprite::create(), {600, 500});
    // The rock is an empty sprite, so whatever hangs on it later belongs to the amoeba. The final
    // check for no children depends on this.
    BattleFauna::createAmoeba(shared, rock);
    const Ref<Node> pupil = game.waitFor(byPicture("fauna_eye_fg"))->parent();
    EXPECT_NEAR(distance(pupil->localToGlobal(), rock->localToGlobal()), 25, 0.01);

    // The rock itself stays put; the place handed to updateAmoeba is 100 px beside one capsule,
    // which makes that one the nearest. For the player's own it lies to the right, so the pupil
    // must turn left, and for the bot the other way round. No frame passes before the check: the
    // pupil moves within the call.
    for (const BattleItemPlayer* nearest : {&battle.me(), &battle.bot()}) {
        const double side = nearest->isOwn() ? -1 : 1;
        game.wait(3100);
        BattleFauna::updateAmoeba(shared, rock, nearest->x() - 100 * side, nearest->y());
        EXPECT_GT(side * pupil->x(), 3);
    }
    game.picture("battle_amoeba", 0);

    BattleFauna::animtAmoeba(rock);
    game.waitFor(byPicture("fauna_rye_bg"), 300);
    game.waitUntilGone(byPicture("fauna_rye_bg"), 700);

    // Measured on the stage and not within the rock, because the amoeba drifts away from where it
    // clung. After 4.9 s it is still there but elsewhere, and by 6.2 s it has left the rock's
    // children.
    const Point clung_at = pupil->localToGlobal();
    BattleFauna::removeAmoeba(rock);
    game.wait(4900);
    EXPECT_GT(distance(pupil->localToGlobal(), clung_at), 1);
    game.wait(1300);
    EXPECT_EQ(rock->numChildren(), 0);
}

}  // namespace
}  // namespace apsis
