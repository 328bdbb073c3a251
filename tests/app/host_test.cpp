// What the host says to the hosting page and to the administrators.
#include <gmock/gmock.h>

#include "app/host/fatal_error.h"
#include "app/host/view_core.h"
#include "base/json.h"
#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "game/story/game_comix.h"
#include "session/core.h"
#include "support/deflate.h"
#include "support/game_driver.h"

namespace apsis {
namespace {

using testing::EndsWith;

// Starts each test with a level 23 player already logged in to a game that runs inside a web page.
// The game member is built before the constructor's body uses it.
class HostInPage : public testing::Test {
protected:
    HostInPage() {
        game.logIn();
        game.wait(3000);
    }

    // Gives the calls recorded under one name, including those made before the test's own step. A
    // test that cares about its own calls takes the count first.
    std::vector<Value> calls(std::string_view api) { return game.platform().page().apiCalls(api); }

    GameDriver game{{.player = veteran({.level = 23}), .setting = Setting::kWeb}};
};

TEST_F(HostInPage, AHitWithAnEventAlsoSendsOneByLevel) {
    const std::size_t before = calls("api_statHit").size();
    // The page is cleaned before sending: the Cyrillic letters become Latin ones, the space and
    // the quote after it give one underscore, and the closing quote leaves nothing.
    zunMixins::STAT_HIT({.event_int = 40, .page = "shop/Щит 'x'"});
    const std::vector<Value> hits = calls("api_statHit");
    ASSERT_EQ(hits.size(), before + 2);
    EXPECT_THAT(hits[before]["page"].text(), testing::MatchesRegex("shop/[A-Za-z]+_x"));
    // Level 23 is reported in the group lvl020. This second hit repeats the cleaned page in its
    // action, so it depends on the first.
    EXPECT_EQ(hits.back()["ev_categ"], "lvl020");
    EXPECT_EQ(hits.back()["ev_action"], "lvl020;" + hits[before]["page"].text());
    EXPECT_EQ(hits.back()["ev_int"], 40);
}

TEST_F(HostInPage, TheLastPriceGivenIsCharged) {
    // A price of 0 makes no payment, so only the next purchase reaches the page. That one is
    // charged the 5 of voices instead of the 10 of host_price, and titled with text instead of
    // text_sh.
    zunMixins::HOST->hostPurchase(parseJson(R"({"sms_price": 0, "text": "Пусто"})"));
    zunMixins::HOST->hostPurchase(
        parseJson(R"({"bank_srvid": 2, "host_price": 10, "voices": 5, "text_sh": "Мал", "text": "Малый"})"));
    const std::vector<Value> payments = calls("api_makePayment");
    ASSERT_EQ(payments.size(), 1U);
    EXPECT_EQ(payments[0]["amount"], 5);
    EXPECT_EQ(payments[0]["title"], "Малый");
}

TEST_F(HostInPage, AnInvitationWaitsForItsExplanationToBeRead) {
    zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_INVITE,
                               Value::record({{"message", "Позовите друзей"}}));
    game.waitFor(byText("Позовите друзей"));
    // The two waits bracket the delay. Nothing is sent 2500 ms after the message is seen, and one
    // invitation has gone out by 3100 ms.
    game.wait(2500);
    EXPECT_TRUE(calls("api_inviteFriends").empty());
    game.wait(600);
    EXPECT_EQ(calls("api_inviteFriends").size(), 1U);
}

TEST_F(HostInPage, ADelayedNoticeGoesToTheServerWhateverItsBody) {
    zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_USERNOTF,
                               Value::record({{"delay", 3600}, {"type", "probe"}}));
    game.waitForServer();
    EXPECT_THAT(game.server().commands("dadd_notf"),
                testing::Contains(parseJson(R"({"type": "probe", "delay": 3600})")));
}

TEST_F(HostInPage, AWallPostGetsAPictureAndItsAuthorABonus) {
    // Counted beforehand because the server's record may already hold taps from the start.
    const std::size_t taps_before = game.server().commands("artk_tap").size();
    zunMixins::HOST->hostShare(IConstants::HOST_API_REASON_WALLPOST,
                               Value::record({{"title", "Победа"}, {"body", "Сектор наш"}}));
    const std::vector<Value> posts = calls("api_postNews");
    ASSERT_EQ(posts.size(), 1U);
    EXPECT_EQ(posts[0]["news_text"], "Сектор наш");
    EXPECT_EQ(posts[0]["target_refnick"], "pilot");
    EXPECT_THAT(posts[0]["image_url"].text(), EndsWith(".png"));

    game.wait(3000);
    const std::vector<Value> taps = game.server().commands("artk_tap");
    ASSERT_EQ(taps.size(), taps_before + 1);
    // Compared with the server's own configuration, so a changed bonus does not break the test.
    EXPECT_EQ(taps.back()["artk_idd"], game.server().service().config()["sharing_bonus"][0]);
}

TEST_F(HostInPage, NoticesGoToTheNamedOrElseThePlayerOrToAllFriends) {
    const auto notify = [](const char* reason, const char* record) {
        zunMixins::HOST->hostShare(reason, parseJson(record));
    };
    // The list contains the player as well. A notice to all friends leaves that name out and goes
    // to anna,boris.
    Core::currentUserFriendsRefnicks = {"anna", "boris", "pilot"};
    // This notice is absent from the expected list: a body of three letters is dropped, while the
    // four letters of the next one are enough.
    notify(IConstants::HOST_API_REASON_USERNOTF, R"({"body": "Три"})");
    notify(IConstants::HOST_API_REASON_USERNOTF, R"({"body": "Себе"})");
    notify(IConstants::HOST_API_REASON_USERNOTF, R"({"body": "Анне", "ref_nicks": "anna"})");
    notify(IConstants::HOST_API_REASON_USERFNOTF, R"({"body": "Всем"})");
    // Switched off after the other notices, so that only the last one is held back.
    zunConfigs::ALLOW_SHARING = false;
    notify(IConstants::HOST_API_REASON_USERFNOTF, R"({"body": "Никому"})");
    game.wait(3000);

    std::vector<std::string> notices;
    game.server().service().edit([&](server::World& world) {
        for (const Value& notice : world.documents.journal("host_notf"))
            notices.push_back(notice["text"].toText() + ": " + notice["uid_to"].toText());
    });
    EXPECT_THAT(notices, testing::UnorderedElementsAre("Себе: pilot", "Анне: anna", "Всем: anna,boris"));
}

TEST(Host, ThePresenceSaysThatANewcomerIsReading) {
    GameDriver game;
    game.logIn();
    game.waitUntil("the first talk is open", &GameComix_v2::isScreenPlayActive);
    zunMixins::HOST->hostAction(Constants::EVENTID_CHATMSG, Value::record({{"ping", true}}));
    game.wait(100);
    const std::vector<Value> pings = game.server().commands("chat_ping");
    ASSERT_FALSE(pings.empty());
    EXPECT_EQ(pings.back()["inboy"], 2);
}

TEST(Host, ALongLogIsCutToItsEnd) {
    std::string log;
    // Each letter takes two bytes in UTF-8, so the log has 12000 letters in 24000 bytes. The
    // report counts letters and keeps the last 10000. The 2000 that are cut fill 4000 bytes, hence
    // substr(4000) below.
    for (int i = 0; i < 12'000; ++i) log += i < 2000 ? "а" : "я";
    const std::string report = adminReportOf({.debug_logs = log, .message = "Сбой"});
    EXPECT_THAT(report,
                testing::StartsWith("Code: -999 \nMessage: Сбой\n---\n\n???\n---\n\n[length: 12000]\n...я"));
    EXPECT_THAT(report, EndsWith("..." + log.substr(4000)));
}

TEST(Host, TheConfigurationMayLieBetweenMarkers) {
    // Text outside the triple quotes is ignored. An opening marker without a closing one, or data
    // that cannot be inflated, gives null instead of an exception.
    EXPECT_EQ(ViewCore::unzipServerGd(deflatedForTest(R"(notice """{"a": 1}""" more)")),
              parseJson(R"({"a": 1})"));
    EXPECT_TRUE(ViewCore::unzipServerGd(deflatedForTest(R"("""{"a": 1})")).isNull());
    EXPECT_TRUE(ViewCore::unzipServerGd("not deflated").isNull());
}

}  // namespace
}  // namespace apsis
