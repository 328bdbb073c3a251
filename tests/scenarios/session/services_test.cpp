// The shared records that the session reads and writes, on their whole way through the server.
#include <gmock/gmock.h>

#include "base/json.h"
#include "game/widgets/game_tutorial.h"
#include "session/core.h"
#include "support/game_driver.h"

namespace apsis {
namespace {

class SharedRecords : public testing::Test {
protected:
    // The game member is built before this body runs, so every test begins with a player who is
    // logged in.
    SharedRecords() { game.logIn(); }

    // Makes a request with a handler, and gives what the handler got.
    Value answerTo(const std::function<void(AnswerHandler)>& request) {
        // The handler fills this local by reference, so the wait has to come before the return. If
        // the handler has not run by then, the result is a default Value.
        Value answer;
        request([&answer](const Value& given) { answer = given; });
        game.waitForServer();
        return answer;
    }

    Value pool() {
        return answerTo([](AnswerHandler onOk) { Core::getTotz("arena", onOk); });
    }

    GameDriver game{{.player = veteran({.money_game = 5000, .money_real = 100})}};
};

TEST_F(SharedRecords, TheWarehouseGivesBackWhatWasAdded) {
    Core::sWarehAdd("notes", "раз");
    Core::sWarehAdd("notes", parseJson(R"({"n": 2})"));
    EXPECT_EQ(answerTo([](AnswerHandler onOk) { Core::sWarehGet("notes", onOk); }),
              parseJson(R"(["раз", {"n": 2}])"));
}

TEST_F(SharedRecords, NewsAreAskedForOnce) {
    game.server().service().config().set("srv_news", parseJson(R"({"local": ["Док открыт"]})"));
    game.waitForServer();
    // Leaves only the two reads below to be counted; both must give the news, though one request
    // is sent.
    game.server().forgetRequests();
    for (int read = 0; read < 2; ++read) {
        const Value answer = answerTo([](AnswerHandler onOk) { Core::getNews("local", onOk); });
        EXPECT_EQ(answer["news"][0]["text"], "Док открыт");
    }
    EXPECT_THAT(game.server().commands("dget_news"),
                testing::Contains(parseJson(R"({"cluster": "local"})")).Times(1));
}

TEST_F(SharedRecords, APlayerEntersATournamentStakesInsteadAndWithdraws) {
    const std::string rival = pool()["players"][0].toText();
    // Reading the pool has to bring in the records of its players too, not just their nicks.
    EXPECT_TRUE(GameDBv3::isUserLoaded(TUser::reestrGet(rival)));

    Core::addTotzPlayer("arena");
    EXPECT_THAT(pool()["players"].items(), testing::Contains(Value("pilot")));

    // A stake takes the pilot off the list of players and files the entry under the nick that was
    // staked on. Both are checked in one answer, so they hold at the same moment.
    Core::addTotzViewer("arena", rival, 30);
    const Value staked = pool();
    EXPECT_THAT(staked["players"].items(), testing::Not(testing::Contains(Value("pilot"))));
    EXPECT_EQ(staked["viewers"][rival][0]["who"], "pilot");

    Core::clearTotzSelf("arena");
    EXPECT_TRUE(pool()["viewers"][rival].empty());
}

TEST_F(SharedRecords, AVisitClosesTheTutorialThatHidesATestGroup) {
    game.wait(3000);
    game.user().abtest = "b2_bank";
    ASSERT_TRUE(GameTutorial::showTutorById("probe", {.text = "<tutor style='wide'>Привет, пилот!"}));
    game.waitFor(byTag(GameTutorial::SPRITE_TAG));
    // The same call with the same abtest value gives true at the end, once the visit has closed
    // the tutorial.
    EXPECT_FALSE(Core::abtestIsOn("bank", true));

    Core::jump2friend("pilot");
    game.waitUntilGone(byTag(GameTutorial::SPRITE_TAG));
    EXPECT_TRUE(Core::abtestIsOn("bank", true));
}

}  // namespace
}  // namespace apsis
