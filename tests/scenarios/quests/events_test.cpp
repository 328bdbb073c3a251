// The game's events arrive in the journal under the names that quests use, and the rooms' buttons get their
// marks.
#include <gtest/gtest.h>

#include "base/json.h"
#include "game/quests/game_quests.h"
#include "scenarios/rooms/rooms_steps.h"
#include "support/staged_battle.h"

namespace apsis {
namespace {

// Takes a quest that counts these events, and gives its live entry.
Value watch(const std::vector<std::string>& counters) {
    // The goal of 99 is far above what a test submits, so the quest stays in progress and goes on
    // counting.
    const Value target = Value::record();
    for (const std::string& counter : counters) target.set(counter + ".ge", 99);
    // The definition is added to the running game's list, which is why each test calls this after
    // the player has arrived. The newly taken quest is the last of the active ones.
    GameDBv3::getUserGameParamA(nullptr, "_quests").push(Value::record({{"_id", "all"}, {"target", target}}));
    GameQuests::takeNewQuest("all");
    return GameQuests::getUserActiveQuests().back().journal;
}

using QuestEvents = Shopping;

// The counter's name ends in the id of the item used, 53. A parcel sent counts under a name
// without an id.
TEST_F(QuestEvents, AnItemUsedAndAParcelSent) {
    arrive({.items = {"201", "53", "110"}});
    const Value entry = watch({"artkuse_53", "pochtasend"});
    game->tap(byKey("LABEL.INVENTORY"));
    tapTile(kMagnet);
    answer("LABEL.MAG_ACTION_USE");
    game->waitForServer();
    ASSERT_TRUE(
        Core::pochtaSend("pilot01", game->user().getArtfsByArtkId(kSparePart).at(0)->artifact_id, ""));
    game->waitForServer();

    EXPECT_EQ(entry["artkuse_53"], Value(1));
    // The entry above is the client's own; this looks at what the server has stored, so a count
    // that was never saved would fail here.
    EXPECT_EQ(game->storedPlayer().props["quests_active"][0]["artkuse_53"], Value(1));
    EXPECT_EQ(entry["pochtasend"], Value(1));
}

using RoomEvents = Rooms;

TEST_F(RoomEvents, AParcelTakenAtTheStation) {
    // The parcel is put into the world before the login, so that it already waits in the mail when
    // the player arrives. The quest is taken after that, but before the mail is read.
    game.emplace(GameOptions{.player = veteran(builder())});
    edit([](server::World& world) {
        deliverGift(world.players.get("pilot"), "pilot02", kMagnet,
                    userTag(world.players.get("pilot02")) + "Лови!");
    });
    game->logIn();
    settleIn(Constants::UISTATE_MAINSTATION);
    const Value entry = watch({"pochtarecv"});
    goToMail();
    // A double tap could ask for the parcel twice; the count must still be 1.
    doubleTap(byKey("LABEL.READ_MAIL_BT"));
    dismissAlert(byTextPart("Посылка получена"));
    EXPECT_EQ(entry["pochtarecv"], Value(1));
}

TEST_F(RoomEvents, VirusesPlantedAndCured) {
    arrive(builder());
    const Value entry = watch({"virusadd", "virushealany", "virushealok", "virushealfail"});
    // Plays one cure with a staged throw of the dice and gives the counters for any, successful
    // and failed cures. No value means that the server refuses the call. Whatever the result, the
    // spinner and the virus must be gone.
    const auto cureWith = [&](std::optional<int> dice) {
        edit([&](server::World& world) {
            // The handler stays in the world's commands after this call returns, so it holds its
            // own copy of the dice.
            world.commands["totz_dicecall"] = [dice](server::Call&) {
                server::require(dice.has_value(), server::ErrorCode::kForbidden, "staged");
                return Value::record({{"result", *dice}});
            };
        });
        // Each run puts a fresh virus entry on the player's board, since the run before has
        // cleared the last one.
        game->user().ro_items = {
            Value::record({{"by_nick", "Искра"}, {"by_uid", "pilot01"}, {"sysmsg", "cid0|"}})};
        BuildstRoom::cureVirus(false);
        game->waitForServer();
        game->wait(2000);
        EXPECT_FALSE(game->sees(byPicture("miniprl_arc")));
        EXPECT_TRUE(BuildstRoom::isUserBuildingWithVirus(&game->user()).isNil());
        return std::tuple(entry["virushealany"].toInt(), entry["virushealok"].toInt(),
                          entry["virushealfail"].toInt());
    };
    visit("pilot01");
    BuildstRoom::addVirus2building(*TUser::reestrGet("pilot01"));
    game->waitForServer();
    EXPECT_EQ(entry["virusadd"], Value(1));

    // The numbers are running totals. A 1 counts as any and as a success, a 0 as any and as a
    // failure; -1 and a refused call leave all three as they were.
    EXPECT_EQ(cureWith(1), std::tuple(1, 1, 0));
    EXPECT_EQ(cureWith(0), std::tuple(2, 1, 1));
    EXPECT_EQ(cureWith(-1), std::tuple(2, 1, 1));
    EXPECT_EQ(cureWith(std::nullopt), std::tuple(2, 1, 1));
}

TEST_F(QuestEvents, ADefeatEndsTheStreaksOfDuelsWon) {
    arrive({});
    const Value entry = watch({"duelwinsany", "duelwinsc201", "duelwinsinrow", "duelwinsinrowc201",
                               "killsany", "killsinrow", "failany"});
    // The ids in names such as duelwinsc201 come from the capsule of the last battle, so it has to
    // be set before the results are handled.
    const auto book = [&](std::string_view result) {
        MainCity::last_battle.caps_artk = 201;
        RtCore::handleRtResults(Value::record({{"rt_data", parseJson(result)}}), true);
        game->waitForServer();
        // A copy, because the erasing below would otherwise strip the live entry of its id and
        // times. What is left are the counters, including those still at 0.
        const Value counters = entry.shallowCopy();
        for (const char* field : {"_id", "cts", "sts", "prize"}) counters.erase(field);
        return counters;
    };
    EXPECT_EQ(book(R"({"error": 0, "winner": 1, "queue": "duel", "kills": 1})"),
              parseJson(R"({"duelwinsany": 1, "duelwinsc201": 1, "duelwinsinrow": 1, "duelwinsinrowc201": 1,
                            "killsany": 1, "killsinrow": 1, "failany": 0})"));
    // The lost battle was not a duel, but it ends the streak of duels too. Its two kills go into
    // the total, 1 + 2 = 3, while the streak of kills goes to 0 with the defeat. The number of
    // duels won stays.
    EXPECT_EQ(book(R"({"error": 0, "winner": 0, "queue": "def", "kills": 2})"),
              parseJson(R"({"duelwinsany": 1, "duelwinsc201": 1, "duelwinsinrow": 0, "duelwinsinrowc201": 0,
                            "killsany": 3, "killsinrow": 0, "failany": 1})"));
}

using SiteMarks = Rooms;

TEST_F(SiteMarks, ShowACompleteCollectionAndAFriendsVirus) {
    // These three kinds of item, in these numbers, make the collection complete, and the mark
    // appears on arrival without another step.
    arrive(builder({.items = {"7x110|loot", "4x200|loot", "500|loot"}}));
    goToSite();
    game->waitFor(byPicture("icon_gok").inside(byTag("buildst_resbt")));

    visit("pilot01");
    EXPECT_FALSE(game->sees(byPicture("icon_virus")));
    TUser* host = TUser::reestrGet("pilot01");
    // The friend's board is changed directly on the client, so the marks have to be brought up to
    // date by hand. The check before it shows that the icon comes from this entry.
    host->ro_items = {Value::record({{"sysmsg", "cid0|"}, {"ts", GameDBv3::getUserServerTs()}})};
    GameQuests::UpdateQQInfo(host);
    game->waitFor(byPicture("icon_virus").inside(byTag("defbt_bugaction")));
}

TEST(QuestEventsInBattle, ACamouflageSwitchedOn) {
    StagedBattle battle({.card = "nick[[Кира]];kamu[[401]];", .items = {"401"}});
    const Value entry = watch({"cmbuse_camouflage"});
    battle.playTurn();
    battle.game.tap(byTag("weapspr_kamuf"));
    // The entry is live, so it can be polled. The count is waited for because it need not be there
    // in the same frame as the tap.
    battle.game.waitUntil("it is counted", [&] { return entry["cmbuse_camouflage"] == Value(1); });
}

}  // namespace
}  // namespace apsis
