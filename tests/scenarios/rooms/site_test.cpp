/*
 * Plays the building site through its buttons and compares what the screen shows with the scores,
 * purse and commands held by the server. Most scenarios set the ladders first and walk to the site
 * afterwards, so that the room reads those scores as it opens. Ranking and the drawing of offers
 * are instead checked by direct calls, with scores written into the room's cache. The clock is
 * moved by hand wherever a period, a wait or an offer has to run out.
 */
#include "assets/asset_man.h"
#include "core/time_util.h"
#include "scenarios/rooms/rooms_steps.h"
#include "scenarios/social/peer.h"
#include "ui/area_scrollable.h"

namespace apsis {
namespace {

using testing::ElementsAre;

class Site : public Rooms {
protected:
    // The label is part of the query because it tells the building's state: STROY_LOOTBLD stands
    // on a prize that can be taken, STROY_OPENBLD on a building that merely opens.
    Query openButton(const std::string& id, const char* label_key) {
        return byKey(label_key).inside(byTag("bldopen_" + id));
    }
    // The index follows the order of the configured buildings. The scenario of the paid action
    // relies on 3 being the building "mine".
    Value definition(int index) { return BuildstRoom::buildings().at(index); }
};

// Such as a talk's, which a tap on the station can start just before one on a friend's site.
TEST_F(Site, WaitsForABatchThatIsLoading) {
    // The handler keeps the reply instead of giving it, which leaves the batch unfinished for as
    // long as the scenario likes. The transition starts while the batch is pending, and a second
    // passes before the answer comes. The site must then still open, so neither of the two may
    // cancel or block the other.
    arrive(builder());
    HeadlessHttp::Reply reply;
    game->platform().http().routeDeferred(
        "http://slow/", [&](const HttpRequest&, HeadlessHttp::Reply later) { reply = later; });
    zunAssetMan::preloadPrepare({});
    zunAssetMan::preloadEnqAsset("http://slow/a.json");
    zunAssetMan::preloadStart();
    zunStateMan::startTransition(Constants::UISTATE_MAINBUILDST);
    game->wait(1000);
    reply({.body = "{}"});
    game->waitForScreen(Constants::UISTATE_MAINBUILDST);
}

// The player's corporation has the middle score, so it leads in the yard with 20 against 5 and 9,
// but trails in the mine with 10 against 30. The yard therefore offers a prize and the mine just
// opens.
TEST_F(Site, TheHolderTakesOnePrizeAPeriodAndPaysOnceForIt) {
    arrive(builder({.items = {"200"}}));
    setScores("mine", {30, 10, 0});
    setScores("garden", {4, 12, 7});
    setScores("yard", {5, 20, 9});
    goToSite();
    game->waitFor(openButton("yard", "LABEL.STROY_LOOTBLD"));
    EXPECT_TRUE(game->sees(openButton("mine", "LABEL.STROY_OPENBLD")));
    game->picture("site");

    game->tap(byTag("bldopen_yard"));
    game->picture("site_prize");
    pay();
    game->waitFor(openButton("yard", "LABEL.STROY_OPENBLD"));
    // The prize costs 40, and 2000 - 40 = 1960. The double tap in pay() would show here as a
    // second charge.
    expectSettled(1960, 10);
    ASSERT_EQ(catalogueTaps().size(), 2u);
    // The prize can be one of several items, so their sum is checked and not a particular one.
    EXPECT_GT(owned(201) + owned(202) + owned(kComet), 0);
    EXPECT_EQ(game->storedPlayer().props["bld_prizes_wins"], Value(2));

    // Within the same period the button opens the building's own page, with no payment asked.
    game->tap(byTag("bldopen_yard"));
    game->waitFor(byKey("LABEL.STROY_UPDCTRL"));
    game->picture("site_building");
    game->pressKey(Key::kEscape);

    // Twelve hours on, the prize is on offer again. The count of catalogue taps stays at two,
    // because an offer by itself buys nothing.
    game->clock().advance(12 * kMsPerHour);
    game->waitFor(openButton("yard", "LABEL.STROY_LOOTBLD"));
    EXPECT_EQ(catalogueTaps().size(), 2u);
}

// The mine starts at 10 against 8 for the player's corporation. A tie has no leader, so the action
// has to bring at least 3 points for the prize button to appear at the end.
TEST_F(Site, APaidActionWinsTheBuildingTellsTheChatAndMakesThePlayerWait) {
    arrive(builder());
    Peer other(*game, "other", R"({"nick": "Сосед"})");
    setScores("mine", {10, 8, 0});
    goToSite();
    game->tap(byTag("bldact_mine"));
    game->picture("site_actions");
    // The expected points are drawn by the room's own method and not written as a number, since
    // the offer changes with time. It holds for a ten-minute slot, so the button shows the same
    // figure.
    const int points =
        BuildstRoom::onStage()->getBldEffect(definition(3), findBuildingAction("shift")).changes[0].points;
    EXPECT_TRUE(game->sees(byTextPart(signedPoints(points)).inside(byName("action_shift"))));
    game->tap(byKey("LABEL.STROY_DOACT").inside(byName("action_shift")));
    pay();
    game->picture("site_action_done", 300);
    expectSettled(1950, 10);
    const std::vector<Value> sent = game->server().commands("ladder_inccounter");
    ASSERT_EQ(sent.size(), 1u);
    // The points go to the player's corporation under its ladder code, in a single command despite
    // the double tap on OK.
    EXPECT_EQ(sent[0]["counter_id"].text(), "corp2");
    EXPECT_EQ(sent[0]["counter_incval"].toInt(), points);
    ASSERT_FALSE(other.heard().empty());
    EXPECT_THAT(other.heard().back()["flags"].text(), testing::HasSubstr("bld_id[mine] act_id[shift]"));

    // Straight after the action the building can't be looted yet. The tap must bring up no dialog,
    // and the prize label has to be absent first and appear later. Checking just the end would
    // miss a prize that is offered too early.
    game->tap(byTag("bldopen_mine"));
    game->wait(3000);
    EXPECT_FALSE(game->sees(question()));
    EXPECT_FALSE(game->sees(openButton("mine", "LABEL.STROY_LOOTBLD")));
    game->waitFor(openButton("mine", "LABEL.STROY_LOOTBLD"));
    EXPECT_EQ(BuildstRoom::cachedScore("mine", 2), 8 + points);

    // While the player waits, the list of actions still opens but shows the waiting text in place
    // of the button that performs one.
    game->tap(byTag("bldact_mine"));
    game->picture("site_waiting");
    EXPECT_TRUE(game->sees(byKey("LABEL.STROY_UPDINFO")));
    EXPECT_FALSE(game->sees(byKey("LABEL.STROY_DOACT")));
}

// One paid action on the relay lowers both rival corporations in both neighbouring buildings,
// which makes four commands. The order is part of the check: garden before yard, and within each
// the corporation after the player's, 3, and then 1.
TEST_F(Site, ANeighbourActionChangesTheNeighboursOnly) {
    arrive(builder());
    goToSite();
    game->tap(byTag("bldopen_relay"));
    // The jamming action isn't on the first page of the relay's list.
    game->tap(byPicture("page_next").inside(question()));
    game->picture("site_relay");
    game->tap(byKey("LABEL.STROY_DOACT").inside(byName("action_jamming")));
    pay();
    std::vector<std::string> changed;
    for (const Value& sent : game->server().commands("ladder_inccounter")) {
        changed.push_back(sent["ladder_code"].text() + sent["counter_id"].text());
        EXPECT_LT(sent["counter_incval"].toInt(), 0);
    }
    EXPECT_THAT(changed, ElementsAre("bldgardencorp3", "bldgardencorp1", "bldyardcorp3", "bldyardcorp1"));
    // The tapped building only has its visit noted.
    const Value visits = game->storedPlayer().props["sworld_pends"];
    EXPECT_THAT(visits.keys(), ElementsAre("relay", "garden", "yard"));
    EXPECT_TRUE(visits["relay"].keys().empty());
    EXPECT_EQ(visits["garden"]["last_act_id"].text(), "jamming");
    EXPECT_EQ(visits["yard"]["last_act_id"].text(), "jamming");
}

// The mine is led by the player's corporation with 30 points, which would normally earn a prize.
// Its period of -1 switches the building off, so the same tap has to lead to the actions without
// touching the catalogue.
TEST_F(Site, ABuildingThatIsSwitchedOffOffersOnlyItsActions) {
    arrive(builder(), [](server::GameConfig& config) {
        // The list is copied deeply because set() on a building changes the data that the list
        // shares. The configuration gets the altered list in one step afterwards.
        const Value buildings = config["_sworld_buildings_h"].deepCopy();
        for (const Value& building : buildings.items()) {
            if (building["_id"].text() == "mine")
                building.set("ts_period", parseJson(R"({"periods_h": -1})"));
        }
        config.set("_sworld_buildings_h", buildings);
    });
    setScores("mine", {0, 30, 0});
    goToSite();
    EXPECT_DOUBLE_EQ(game->waitFor(byName("building_mine"))->alpha(), 0.5);
    game->tap(byTag("bldopen_mine"));
    game->waitFor(byName("action_shift"));
    EXPECT_FALSE(game->sees(byKey("LABEL.STROY_UPDINFO")));
    EXPECT_TRUE(catalogueTaps().empty());
}

// Runs the ranking and the effects on a made-up building "x", without a site on the screen. A tie
// for the first or the last place is reported as corporation 0.
TEST_F(Site, RanksTheCorporationsAndHelpsThoseBehind) {
    arrive(builder(), [](server::GameConfig& config) {
        config.set("_sworld_actions_pumps", parseJson(R"({"pump1": [50, 2], "looser_pump_add": 0.5})"));
    });
    const Value building = parseJson(R"({"_id": "x", "prizes": ["100|loot", "101|loot"]})");
    struct Case {
        std::array<int, 3> scores;
        int leader, last, own, next, after_next;
    };
    // The base effect is 4. Far behind, the own figure is 4 * 2 = 8, and the last place adds 0.5
    // to the factor: with {10, 0, 100} it is 4 * 2.5 = 10. Against rivals the leader takes the
    // full figure, and the other one lands halfway to the base: 7 lies between 4 and 10, as 6 does
    // between 4 and 8. When the player leads, everything stays at 4.
    for (const Case& each : {Case{{100, 40, 10}, 1, 3, 8, 6, 8}, Case{{10, 0, 100}, 3, 2, 10, 10, 7},
                             Case{{5, 90, 3}, 2, 3, 4, 4, 4}, Case{{60, 60, -9}, 0, 3, 8, 4, 4},
                             Case{{5, 3, 3}, 1, 0, 4, 4, 4}}) {
        SCOPED_TRACE(testing::PrintToString(each.scores));
        // cachedScore hands out a reference that can be written to, and counts corporations from
        // 1.
        for (int index = 0; index < 3; ++index) BuildstRoom::cachedScore("x", index + 1) = each.scores[index];
        const BuildingState state = BuildstRoom::buildingState(building, &game->user(), false);
        EXPECT_EQ(std::pair(state.corp_win, state.corp_loose), std::pair(each.leader, each.last));
        EXPECT_EQ(state.bld_prize, each.leader == 2 ? "100|loot" : "");
        const auto changes = [&](const char* kind) {
            const Value action = Value::record({{"effects", Value::list({kind, 4, 4})}});
            return drawBuildingEffect(building, action, state, &game->user()).changes;
        };
        // Index 0 is the player's corporation, 1 the next one, and 2 the one after that, wrapping
        // round from 3 to 1.
        EXPECT_EQ(changes("add_own")[0].points, each.own);
        EXPECT_EQ(changes("add_others")[1].points, each.next);
        EXPECT_EQ(changes("add_others")[2].points, each.after_next);
    }

    // Without a period, acting on a building does not use up its one prize, but taking it does.
    BuildstRoom::cachedScore("x", 2) = 99;
    // The last case left 5 and 3 for the rivals, so 99 makes the player's corporation the clear
    // leader. An action leaves last_act_ts in the visit record, a prize taken leaves apid.
    BuildstRoom::updateVisitRecord(&game->user(), "x", Value::record({{"last_act_ts", 1}}));
    EXPECT_TRUE(BuildstRoom::buildingState(building, &game->user(), false).offersPrize());
    BuildstRoom::updateVisitRecord(&game->user(), "x", Value::record({{"apid", 0}}));
    EXPECT_EQ(BuildstRoom::buildingState(building, &game->user(), false).bld_prize, "wait");

    // Outside the corporations the player helps the first two; the third, leading, is nobody's rival.
    const int home = GameDBv3::getUserSrvPropI(&game->user(), "home_corporation");
    // The home corporation is put back at the end, because the user object is the one the running
    // game works with.
    GameDBv3::setUserSrvProp(&game->user(), "home_corporation", -1);
    for (int index = 0; index < 3; ++index)
        BuildstRoom::cachedScore("x", index + 1) = std::array{10, 0, 100}[index];
    // These are the scores of the second case, where a member's figures are raised to 10 and 7. An
    // outsider gets the plain 4 for both.
    const BuildingState outsider = BuildstRoom::buildingState(building, &game->user(), false);
    const Value others = Value::record({{"effects", Value::list({"add_others", 4, 4})}});
    const auto outsiders = drawBuildingEffect(building, others, outsider, &game->user()).changes;
    EXPECT_EQ(std::pair(outsiders[1].points, outsiders[2].points), std::pair(4, 4));
    GameDBv3::setUserSrvProp(&game->user(), "home_corporation", home);
}

// The effect "add_own", 10, 5 draws from 5 to 10 inclusive, which is six values. Six slots in a
// row must yield each of them once, so an offer doesn't repeat before the round is complete.
TEST_F(Site, AnOfferHoldsForTenMinutes) {
    arrive(builder());
    const Value building = parseJson(R"({"_id": "x"})");
    const Value action = parseJson(R"({"_id": "y", "effects": ["add_own", 10, 5]})");
    const auto offer = [&] {
        return drawBuildingEffect(building, action, {}, &game->user()).changes[0].points;
    };
    // Moves to the start of a slot: at 250 seconds into one, the clock goes on by 350. Without
    // this the 599 seconds below would cross a boundary.
    game->clock().advance((600 - zunTimeUtil::getTimestampSec() % 600) * 1000);
    std::vector<int> offers;
    for (int slot = 0; slot < 6; ++slot) {
        offers.push_back(offer());
        game->clock().advance(599'000);
        EXPECT_EQ(offer(), offers.back());
        game->clock().advance(1000);
    }
    EXPECT_THAT(offers, testing::UnorderedElementsAre(5, 6, 7, 8, 9, 10));
}

// A chat message with these flags is all that the other player sends. The scores on the server are
// set separately, to show that the site reads them again when a message comes.
TEST_F(Site, AnotherPlayersActionShowsInTheCityAndAtItsBuilding) {
    arrive(builder());
    Peer other(*game, "other", R"({"nick": "Сосед"})");
    const auto act = [&] {
        other.say("Работаем!", "sys btl[def] bld_id[mine] act_id[shift] user_ppic[/people/pilot04.jpg]");
    };
    act();
    const Rect mark = game->waitFor(byName("action_mark").inside(byTag("city_buildbt")))->boundsIn(nullptr);
    // The picture stands on the button's icon, and its caption stays readable beside it.
    const Rect caption = game->find(byKey("LABEL.BUILDST_BT"))->boundsIn(nullptr);
    EXPECT_LE(mark.right(), caption.left()) << "the caption begins at " << caption.left();
    game->picture("city_action_mark", 500);
    // Right after arriving, a message brings no mark at the site. Ten seconds later one does, and
    // the new score of 15 against 9 turns the button into a prize.
    setScores("mine", {9, 0, 0});
    goToSite();
    act();
    game->wait(1000);
    EXPECT_FALSE(game->sees(byName("action_mark")));

    game->wait(10'000);
    setScores("mine", {9, 15, 0});
    act();
    game->waitFor(byName("action_mark").inside(byName("building_mine")));
    game->waitFor(openButton("mine", "LABEL.STROY_LOOTBLD"));
}

TEST_F(Site, SimulatedPlayersAreSeenAtWork) {
    server::Options options = LocalServer::quietOptions();
    options.simulated_initiative = true;
    // The game is put together by hand here, to give the server options under which simulated
    // players act on their own. When they do so is up to the server, hence the limit of two
    // minutes.
    game.emplace(GameOptions{.player = veteran(builder({.level = 4})), .server = options});
    game->logIn();
    goToCity(*game);
    game->waitFor(byName("action_mark"), 120'000);
}

// The purse is empty and the player isn't a builder(), so the tutorial runs and a charge for the
// prize could not be met. A single catalogue tap is recorded, against two for a paid prize.
TEST_F(Site, TheFirstVisitExplainsItselfAndGivesAPrizeForNothing) {
    arrive({.money_game = 0, .money_real = 0});
    setScores("mine", {30, 0, 0});
    goToSite();
    game->picture("site_tutorial");
    game->tap(byKey("LABEL.TUTORIAL.NEXT"));
    game->picture("site_tutorial_prize", 7000);
    game->tap(byKey("LABEL.TUTORIAL.NEXT"));
    game->waitUntilGone(byTag(GameTutorial::SPRITE_TAG));
    game->tap(byTag("bldopen_yard"));
    expectSettled(0, 0);
    EXPECT_EQ(catalogueTaps().size(), 1u);

    game->pressKey(Key::kEscape);
    settleIn(Constants::UISTATE_MAINCITY);
    goToSite();
    // The tutorial's gift is over, and the mine is led by another corporation with 30 points.
    EXPECT_TRUE(game->sees(openButton("mine", "LABEL.STROY_OPENBLD")));
}

// The refusal is in place before the site opens, so no score is ever read. The loading sign must
// go away all the same, and the actions must open.
TEST_F(Site, ScoresThatCannotBeReadDoNotShutTheBuildings) {
    arrive(builder());
    refuse("ladder_get");
    goToSite();
    BuildstRoom::onStage()->updateZdanBalances(true, true);
    game->waitForServer();
    game->waitUntilGone(byPicture("miniprl_arc"));
    game->tap(byTag("bldact_mine"));
    game->waitFor(byName("action_shift"));
}

// Dragging as far as the strip goes leaves the barrier at x = 1366.
TEST_F(Site, TheStripEndsAtTheBarrierUntilItsLevel) {
    arrive(builder());
    goToSite();
    game->drag({1250, 380}, {100, 380});
    game->picture("site_barrier", 2000);
    EXPECT_NEAR(game->waitFor(byName("building_barrier"))->localToGlobal().x, 1366, 1);

    // The level is raised in the client alone, and the site is entered anew so that the strip is
    // built again for it. The reactor can then be reached by the same drag.
    game->user().level = 7;
    zunStateMan::startTransition(Constants::UISTATE_MAINBUILDST, {}, true);
    game->wait(500);
    game->drag({1250, 380}, {100, 380});
    game->picture("site_far_end", 2000);
    EXPECT_FALSE(game->sees(byName("building_barrier")));
    game->tap(byTag("bldact_reactor"));
    game->waitFor(byName("action_shift"));
}

}  // namespace
}  // namespace apsis
