/*
 * Infects a player by putting a marker on the board, then follows the cure and the contest with
 * the virus's author that comes with it. The rules under "hacker_target_probs" steer that contest,
 * which lets each scenario fix its result. Purses are checked on the server, while the infection
 * is read from the client's copy of the board. The last scenario takes the attacker's side and
 * shows when an attack isn't sold.
 */
#include "scenarios/rooms/rooms_steps.h"
#include "ui/markup.h"

namespace apsis {
namespace {

class Virus : public Rooms {
protected:
    // The rules and the marker are put in place before the login, so the client finds both when it
    // loads the player. The author may be an id that has no player.
    void arriveInfected(const std::string& author, const char* rules) {
        game.emplace(GameOptions{.player = veteran(builder({.items = {"100|loot"}}))});
        game->server().service().config().set("hacker_target_probs", parseJson(rules));
        edit([&](server::World& world) {
            postToBoard(world, world.players.get("pilot"), author,
                        Value::record({{"by_nick", "Искра"}, {"sysmsg", "bug0|cid0|crc1"}}));
        });
        game->logIn();
        goToCity(*game);
    }

    bool isInfected() { return BuildstRoom::isUserBuildingWithVirus(&game->user()).truthy(); }

    // Only one of the cures is pictured, so that the tour's picture doesn't depend on which finishes last.
    void cure(const char* picture = nullptr) {
        // An infected player who opens a building is shown the cure. It is tapped twice, and the
        // balances prove that it is paid once.
        goToSite();
        game->tap(byTag("bldopen_mine"));
        if (picture) game->picture(picture);
        doubleTap(byKey("LABEL.BUGA_GO_BT"));
        game->waitForServer();
    }
};

// The cure costs 60 and catching the author brings 150: 2000 - 60 + 150 = 2090. With 1.2 in the
// rules the dice are called with 95, so even a high value leaves a chance to miss.
TEST_F(Virus, ACureThatCatchesTheAuthorIsPaidOnceAndRewarded) {
    arriveInfected("pilot01", "[3, 1.2]");
    cure("virus_cure");
    game->picture("virus_cured");
    game->waitFor(byTextPart("выслежен"));
    EXPECT_FALSE(game->sees(byKey("ATTENTION"))) << "only the alert of a lost duel has a title";
    dismissAlert(byTextPart("выслежен"));
    expectSettled(2000 - 60 + 150, 10);
    EXPECT_FALSE(isInfected());
    ASSERT_EQ(game->server().commands("totz_dicecall").size(), 1u);
    EXPECT_EQ(game->server().commands("totz_dicecall")[0]["prob"].toInt(), 95);
}

TEST_F(Virus, ACureThatMissesPaysTheAuthorAndStillWorks) {
    arriveInfected("pilot01", "[3, 0]");
    // The author's purse isn't set by this scenario, so it is read beforehand and the gain of 200
    // is measured against it.
    const int before = stored("pilot01").money_game;
    cure();
    dismissAlert(byTextPart("уходит с добычей"));
    expectSettled(1940, 10);
    EXPECT_EQ(stored("pilot01").money_game, before + 200);
    EXPECT_FALSE(isInfected());
}

// With no author to contest, nobody gains or loses by the dice. The cure still costs its 60 and
// removes the virus.
TEST_F(Virus, ACureWorksWithoutAContest) {
    arriveInfected("gone", "[3, 0.5]");
    cure();
    dismissAlert(byKey("LABEL.BUGA_VIRUS_NOTCURED"));
    expectSettled(1940, 10);
    EXPECT_FALSE(isInfected());
}

TEST_F(Virus, TheNewestMarkerThatHasNotExpiredDecides) {
    arrive(builder(),
           [](server::GameConfig& config) { config.set("hacker_target_probs", parseJson("[3]")); });
    constexpr int kLifetime = 96 * 3600;
    // A marker without an age gets a nil time, and is expected to count as still active.
    const auto marker = [](const std::string& kind, std::optional<int> age) {
        return Value::record(
            {{"sysmsg", kind + "|cid0|crc1"}, {"ts", age ? GameDBv3::getUserServerTs() - *age : Value()}});
    };
    const std::pair<std::vector<Value>, bool> cases[] = {
        {{marker("bug0", kLifetime)}, true},
        {{marker("bug0", kLifetime + 1)}, false},
        {{marker("bug0", {})}, true},
        {{marker("cleared", 1), marker("bug0", 2)}, false},
        {{marker("bug0", 1), marker("cleared", 2)}, true},
    };
    // The diary is listed with the newest entry first. An age of exactly 96 hours still infects
    // and one second more doesn't. "cleared" cancels the entries after it in the list, but not one
    // before it.
    for (const auto& [diary, infected] : cases) {
        game->user().ro_items = diary;
        EXPECT_EQ(isInfected(), infected) << Value::list(diary);
    }
}

TEST_F(Virus, NobodyPaysToAttackAPlayerWhoIsThereOrInfectedAlready) {
    arrive(builder());
    game->server().service().preparePlayer("friend", veteran({.name = "Тимур"}));
    visit("friend");
    game->tap(byTag(BuildstRoom::kVirusButtonTag));
    dismissAlert(byKey("LABEL.BUGA_PROTECT_TARGETONLINE"));

    edit([](server::World& world) {
        postToBoard(world, world.players.get("friend"), "pilot01",
                    Value::record({{"by_nick", "<i>Искра"}, {"sysmsg", "bug0|cid0|crc1"}}));
    });
    // Without these eleven minutes the friend would still count as present, and the first alert
    // would hide the one about the infection.
    game->clock().advance(11 * kMsPerMinute);
    visit("friend");
    game->tap(byTag(BuildstRoom::kVirusButtonTag));
    // The author's nick contains markup, and the alert must show it as plain text.
    dismissAlert(byTextPart(neutralizeMarkup("<i>Искра")));
    expectSettled(2000, 10);

    game->server().service().preparePlayer("novice", veteran({.level = 2}));
    visit("novice");
    EXPECT_FALSE(game->sees(byTag(BuildstRoom::kVirusButtonTag)));
}

}  // namespace
}  // namespace apsis
