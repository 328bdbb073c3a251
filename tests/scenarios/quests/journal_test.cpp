// The journal's rules, and its page.
#include <gmock/gmock.h>

#include <set>

#include "core/string_util.h"
#include "game/quests/game_quests.h"
#include "scenarios/battle/battle_steps.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

using testing::AllOf, testing::Contains, testing::HasSubstr;

// Every test starts the game through arrive with the player and definitions it needs, and then
// works with the journal directly or through its page. The helpers entry and state look at the
// first active quest and ask for it anew each time, because a skip or a claim puts another in its
// place. They throw if there is none.
class Quests : public testing::Test {
protected:
    // Without definitions, the game's own.
    void arrive(std::string_view definitions = {}, server::PlayerSetup player = {}) {
        game.emplace(GameOptions{.player = veteran(std::move(player))});
        // Must come before the login, so that the client starts with these definitions.
        if (!definitions.empty()) game->server().service().config().set("_quests", parseJson(definitions));
        game->logIn();
        goToCity(*game);
    }

    void openPage() {
        // The button for quests is on the map, so the map is opened first unless it is already
        // there.
        if (!game->sees(byTag(MainCity::MAPSPRITE_TAG))) game->tap(byTag(MainCity::kPlayButtonTag));
        game->tap(byTag("uiUserQuestsBt"));
        game->waitFor(byTag(GameTutorial::SPRITE_TAG));
    }

    void tap(std::string_view key) { game->tap(byText(_l(key))); }
    bool isMarked() { return game->sees(byPicture("icon_gok").inside(byTag("uiUserQuestsBt"))); }

    static Value entry() { return GameQuests::getUserActiveQuests().at(0).journal; }
    static int state() { return GameQuests::getUserActiveQuests(true).at(0).state; }
    // The first argument adds to counters and the second overwrites them; "null" leaves that half
    // out.
    static void submit(std::string_view add, std::string_view set = "null") {
        GameQuests::submitQuestEvent(parseJson(add), parseJson(set));
    }

    std::optional<GameDriver> game;
};

TEST_F(Quests, OneIsTakenAdvancedByABattleAndClaimedOnce) {
    // The list of recent quests makes the draw pass over 102 and 103, so a level 1 player gets the
    // quest for one victory.
    arrive({}, {.level = 1, .props = Value::record({{"quests_tkn", "102,103,"}})});
    openPage();
    game->waitFor(byText("Побед: 0 из 1"));
    game->picture("quest_page");
    tap("LABEL.DIALOG_CLOSE");
    EXPECT_FALSE(isMarked());

    // A bot with one point of health and four empty plans falls to the first shot that harms it,
    // and the loop below allows four. The seed and the missing shuffle keep the battle the same in
    // each run.
    stageBattles(*game, parseJson(R"({"fields": ["firing_range"], "seed": 1, "seats": 2, "shuffle": false,
        "bonuses": 0, "crystals": 0, "bots": [{"capsule": 203, "abils": {"health": 1}, "plan": [[""], [""], [""], [""]]}]})"));
    tapLocation(*game, 0);
    const Ref<MainBattle> battle = waitForBattle(*game);
    game->tap(byTag("weapspr_pistol"));
    for (int shot = 0; shot < 4 && !battle->battle_finished; ++shot)
        shootAt(*game, *battle, placeOfOpponent(*battle));
    closeResults(*game, "BATTLE.WIN");
    game->wait(5000);
    GameTutorial::cancelAllTutors();
    EXPECT_TRUE(isMarked());
    // Most of these names are not in the target of this quest. Their warnings show that the battle
    // did submit them, though the journal has no counter for them.
    for (const char* event :
         {"cmbfire_pistol", "killsany", "killsc200", "killsinrowc200", "winsc200", "winsinrow"})
        EXPECT_THAT(game->warnings(), Contains(AllOf(HasSubstr("submitQuestEvent"), HasSubstr(event))));

    openPage();
    game->picture("quest_done", 1500);
    // Kept from before the claim, so that the same quest can be closed a second time below, as a
    // late or repeated request would do. The reward of 150 and the completed count of 1 show that
    // the second closing has no effect.
    const GameQuests::QuestView quest = GameQuests::getUserActiveQuests(true).at(0);
    const int coins = game->storedPlayer().money_game;
    tap("LABEL.QUESTS.CLAIM.BT");
    game->picture("quest_reward");
    GameQuests::closeUserActiveQuest(quest, GameQuests::QUESTSTATE_DONE_SUCCESS, false);
    game->waitForServer();

    EXPECT_EQ(game->storedPlayer().money_game, coins + 150);
    EXPECT_EQ(game->storedPlayer().props["quests_completed"], Value(1));
    EXPECT_TRUE(game->storedPlayer().props["quests_active"].empty());
    EXPECT_FALSE(isMarked());
    EXPECT_FALSE(GameTutorial::isTutorialDialogActive());
}

TEST_F(Quests, ACounterPastItsGoalShowsAtTheGoal) {
    arrive({}, {.level = 1});
    ASSERT_TRUE(GameQuests::takeNewQuest(102));
    openPage();
    game->waitFor(byText("Выстрелов: 0 из 5"));
    tap("LABEL.DIALOG_CLOSE");
    // The numbers are additions: 4 gives 4 of 5, and 13 more make 17, which is shown as 5 of 5.
    // The page is opened anew for each, after the event.
    for (const auto& [shots, shown] : {std::pair{4, "Выстрелов: 4 из 5"}, {13, "Выстрелов: 5 из 5"}}) {
        submit(R"({"cmbfire_pistol": )" + std::to_string(shots) + "}");
        openPage();
        game->waitFor(byText(shown));
        tap("LABEL.DIALOG_CLOSE");
    }
}

TEST_F(Quests, ASkipIsPaidForAndBringsAnother) {
    arrive();
    ASSERT_TRUE(GameQuests::takeNewQuest("113"));
    const int coins = game->storedPlayer().money_game;
    openPage();
    tap("LABEL.QUESTS.REJECT.BT");
    game->picture("quest_skip");
    // Asking for a skip changes nothing until it is confirmed. After the OK the price of 60 is
    // taken and a different quest stands in the same place.
    EXPECT_EQ(entry()["_id"], Value(113));
    tap("OK");
    game->waitFor(byText(_l("LABEL.QUESTS.REJECT.BT")));
    game->waitForServer();

    EXPECT_EQ(GameQuests::getUserActiveQuests().size(), 1u);
    EXPECT_NE(entry()["_id"], Value(113));
    EXPECT_EQ(game->storedPlayer().money_game, coins - 60);
}

TEST_F(Quests, TheTimeRunsFromTheFirstEventAndOutranksTheTarget) {
    arrive();
    ASSERT_TRUE(GameQuests::takeNewQuest(116));
    // Puts the taking of the quest back by a whole day. It is still in progress, because no event
    // has started its time yet.
    entry().set("cts", entry()["cts"].toInt() - GameDBv3::kSecondsPerDay);
    EXPECT_EQ(state(), GameQuests::QUESTSTATE_INPROGRESS);
    submit(R"({"cmblootany": 4})");
    openPage();
    game->picture("quest_timed");
    tap("LABEL.DIALOG_CLOSE");

    // With the 4 from before this makes 10 and meets the target.
    submit(R"({"cmblootany": 6})");
    const int deadline = GameDBv3::getUserServerTs() + 2;
    // Moves the first event back so that the limit of 1800 s ends two seconds from now. At exactly
    // 1800 s the quest still counts as done, and one second later it has failed although its
    // target is met.
    entry().set("sts", deadline - 1800);
    game->waitUntil("the last second", [&] { return GameDBv3::getUserServerTs() == deadline; });
    EXPECT_EQ(state(), GameQuests::QUESTSTATE_DONE_SUCCESS);
    game->wait(1000);
    EXPECT_EQ(state(), GameQuests::QUESTSTATE_DONE_FAIL);

    openPage();
    game->picture("quest_failed", 1500);
    tap("LABEL.QUESTS.REMOVE.BT");
    game->waitFor(byText(_l("LABEL.QUESTS.REJECT.BT")));
    // Removing a failed quest brings another, but must not add to the completed ones.
    EXPECT_NE(entry()["_id"], Value(116));
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "quests_completed"), 0);
}

TEST_F(Quests, EventsCountOnlyIntoTheCountersOfTheTarget) {
    arrive(R"([{"_id": 1, "target": {"killsinrow.ge": 9, "killsinrowc200.ge": 9, "killsinrowc201.ge": 9}}])");
    // No quest with this id is defined, so nothing is taken.
    EXPECT_FALSE(GameQuests::takeNewQuest(2));
    ASSERT_TRUE(GameQuests::takeNewQuest(1));
    submit(R"({"winsany": 1})");
    // An event outside the target leaves no counter and doesn't start the quest's time either.
    EXPECT_FALSE(entry().has("winsany") || entry().has("sts"));
    // Setting a counter to 0 changes no number but is an event of the target, so the time starts.
    submit("null", R"({"killsinrow": 0})");
    EXPECT_TRUE(entry().has("sts"));

    const auto counters = [] {
        return Value::list({entry()["killsinrow"], entry()["killsinrowc200"], entry()["killsinrowc201"]});
    };
    // The star stands for any ending: 3 goes to both capsules' counters, and the exact name adds 1
    // more, giving 4 and 3. The plain killsinrow lacks the "c" before the star, so it gets just
    // its own 2.
    submit(R"({"killsinrow": 2, "killsinrowc*": 3, "killsinrowc200": 1})");
    EXPECT_EQ(counters(), Value::list({2, 4, 3}));
    submit("null", R"({"killsinrowc*": 0})");
    EXPECT_EQ(counters(), Value::list({2, 0, 0}));
}

// Quests 2 and 3 can be drawn. Quest 4 asks for too high a level, 5 has an empty condition and 6
// has none, and a quest without a real condition is not drawn.
TEST_F(Quests, TheDrawPassesOverTheIneligibleAndTheRecent) {
    arrive(R"([{"_id": 2, "enabled.dsq": {"level.ge": 1}}, {"_id": 3, "enabled.dsq": {"level.ge": 1}},
               {"_id": 4, "enabled.dsq": {"level.ge": 9}}, {"_id": 5, "enabled.dsq": {}}, {"_id": 6}])");
    const auto drawsAfter = [](const std::string& recent) {
        std::set<int> ids;
        for (int draw = 0; draw < 20; ++draw) {
            // The recent list is reset before every draw, because each draw writes its own quest
            // into it.
            GameDBv3::setUserSrvPropS(nullptr, "quests_tkn", recent);
            GameQuests::takeNewQuest();
            ids.insert(GameQuests::getUserActiveQuests().back().journal["_id"].toInt());
        }
        return ids;
    };
    // The list is compared as text: "12," contains "2,", so quest 2 is passed over as well.
    EXPECT_EQ(drawsAfter("12,"), std::set{3});
    // With both eligible quests recent, the draw falls back on them rather than giving none.
    EXPECT_EQ(drawsAfter("3,2,"), (std::set{2, 3}));
    drawsAfter("2," + std::string(200, '9'));
    // The new id goes to the front, followed by the first 100 characters of the old list, here
    // "2," and 98 nines, and then by dots. This keeps the stored text from growing without end.
    EXPECT_EQ(GameDBv3::getUserSrvPropS(nullptr, "quests_tkn"), "3,2," + std::string(98, '9') + "...");
}

// With no target there is nothing to wait for, and with no prize nothing to book, so the claim
// sends no artk_tap but still counts as completed. Opening the page afterwards must not fail for
// want of a quest.
TEST_F(Quests, OneWithoutTargetOrPrizeIsClaimedAtOnceAndLeavesAnEmptyPage) {
    arrive(R"([{"_id": "bare", "text": "Отдохни"}])");
    GameQuests::takeNewQuest("bare");
    openPage();
    game->server().forgetRequests();
    tap("LABEL.QUESTS.CLAIM.BT");
    game->waitForServer();
    EXPECT_TRUE(game->server().commands("artk_tap").empty());
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "quests_completed"), 1);

    openPage();
    EXPECT_TRUE(GameQuests::getUserActiveQuests().empty());
}

TEST_F(Quests, EveryStarterQuestFitsItsCard) {
    arrive();
    // Each definition is taken alone, with the active list emptied first, so that the page shows
    // this one.
    for (const Value& definition : GameDBv3::getUserGameParamA(nullptr, "_quests").items()) {
        SCOPED_TRACE(definition["text"].text());
        GameDBv3::setUserSrvPropA(nullptr, "quests_active", Value::list());
        GameQuests::takeNewQuest(definition["_id"]);
        openPage();
        game->wait(500);
        const std::string title = zunStringUtil::between(definition["text"].text(), "<b>", "</b>");
        // The title's lower edge must lie above the counter's upper edge. A title that wraps onto
        // too many lines would run into the counter, and the trace names the quest.
        EXPECT_LT(game->waitFor(byTextPart(title))->boundsIn(nullptr).bottom(),
                  game->waitFor(byTextPart(": 0 из "))->boundsIn(nullptr).y);
        tap("LABEL.DIALOG_CLOSE");
    }
}

TEST_F(Quests, ButtonsShowMailAndCrystalsToSell) {
    arrive({}, {.items = {"3x101"}});
    const Query mail = byPicture("icon_gok").inside(byTag("buildst_vitrin"));
    EXPECT_TRUE(game->sees(byText("6").inside(byTag("city_selkbt"))));
    EXPECT_FALSE(game->sees(mail));

    game->user().pochta = parseJson(R"([{"text": "", "artk_id": 110}])");
    GameQuests::UpdateQQInfo(&game->user());
    // The marks are counted before the second update, which must not lay another icon over the
    // first. The check that there are any at all keeps the comparison from passing with zero on
    // both sides.
    const std::size_t nodes = game->findAll(mail).size();
    GameQuests::UpdateQQInfo(&game->user());
    game->picture("quest_marks", 1500);
    EXPECT_GT(nodes, 0u);
    EXPECT_EQ(game->findAll(mail).size(), nodes);

    game->user().pochta.clear();
    GameQuests::UpdateQQInfo(&game->user());
    EXPECT_FALSE(game->sees(mail));
}

TEST_F(Quests, AVirusMarksWhatItLocksUntilItIsCured) {
    arrive();
    const auto post = [&](const char* marker) {
        std::vector<Value>& board = game->user().ro_items;
        // New entries go to the front of the board. The cleared one therefore stands before the
        // virus entry, which is still there, and takes the marks away.
        board.insert(board.begin(), Value::record({{"sysmsg", marker}, {"ts", GameDBv3::getUserServerTs()}}));
        GameQuests::UpdateQQInfo(&game->user());
    };
    post("cid0|");
    game->picture("quest_marks_virus", 1500);
    game->tap(byTag(MainCity::kPlayButtonTag));
    for (const char* tag : {"city_magbt", "buildst_artel"})
        game->waitFor(byPicture("icon_virus").inside(byTag(tag)));
    post("cid0|cleared|");
    EXPECT_FALSE(game->sees(byPicture("icon_virus")));
}

TEST_F(Quests, ANewcomerIsTurnedAway) {
    arrive({}, {.level = 1});
    // Level 1 alone doesn't make a newcomer; the empty quest_comix2_u record set next does.
    EXPECT_FALSE(GameQuests::isUserSuperNoob());
    GameDBv3::setUserSrvPropO(nullptr, "quest_comix2_u", Value::record());
    game->tap(byTag(MainCity::kPlayButtonTag));
    for (const Query& button :
         {byTag("uiUserQuestsBt"), byTag("city_magbt"), byText(_l("LABEL.INVENTORY"))}) {
        game->tap(button);
        game->waitFor(byTextPart("после учебного вылета"));
        tap("OK");
        game->wait(500);
        // Each refusal has to release the stage once it is closed, or the next button could not be
        // tapped.
        EXPECT_FALSE(UIDialogUtil::modalityIsLocked(MainCity::onStage())) << button.description;
    }
    EXPECT_TRUE(GameQuests::getUserActiveQuests().empty());
}

}  // namespace
}  // namespace apsis
