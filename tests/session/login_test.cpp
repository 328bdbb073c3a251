/*
 * Takes a login from the config through the login answer, the player's record and the friends'
 * records to the first screen, and through the ways it can fail. Requests and host actions wait in
 * queues until a test answers them, and core.advance moves the clock for the steps that run on
 * timers. A failed step shows a RETRY dialog that begins again with loading the config, while a
 * wrong version or a shutdown notice ends the login. overlay_locks is 1 while the login runs and 0
 * once the station or the RETRY dialog is up.
 */
#include "base/text.h"
#include "core/base64.h"
#include "session/session_fixture.h"

namespace apsis {
namespace {

using LoginFlow = SessionTest;

TEST_F(LoginFlow, WaitsForFriendsAndRecordAndThenShowsTheStation) {
    // One id is text and the other a number, and both have to reach the server as text.
    host.config.set("user_friends_ids", Value::list({"ann", 7}));
    // The statistics do not take this age at face value: dimension2 below puts it under age0_15.
    host.config.set("user_age", 81);
    config.set("_str_tutor", Value::record({{"TUTOR.HELLO", "Привет"}}));
    recordBroadcasts(IConstants::EVNT_USER_LOGON_DONE_OK);
    recordBroadcasts(IConstants::EVNT_USER_SESSION_STARTED);

    sendLogin();
    EXPECT_EQ(Core::client_ver, "exe_9_3");
    EXPECT_EQ(overlay_locks, 1);
    // Texts from the config are in use before the server has answered the login.
    EXPECT_EQ(_l("TUTOR.HELLO"), "Привет");

    const Value login = answer("login", R"({"session": "s1", "ttl": 500, "logins": 57, "abtest": "b2"})");
    EXPECT_EQ(login["_cv"], Value("limsublim_v3"));
    EXPECT_THAT(split(login["friends"].text(), ","), testing::UnorderedElementsAre("ann", "7"));
    EXPECT_EQ(Core::getCurrentUser()->user_session, "s1");
    EXPECT_EQ(GameDBv3::today_ttl, 500);

    answerUser();
    core.advance(100);
    // The player's own record is in, but the friends' records are not, so the lock has to stay.
    EXPECT_EQ(overlay_locks, 1);
    EXPECT_THAT(calls, ElementsAre(IConstants::EVNT_USER_LOGON_DONE_OK));

    answer("users_get", R"({"users": [null, {"uid": "ann"}]})");
    core.advance(100);
    EXPECT_EQ(screen(), Constants::UISTATE_MAINSTATION);
    EXPECT_EQ(overlay_locks, 0);
    EXPECT_TRUE(shutters);
    EXPECT_THAT(calls, Contains(IConstants::EVNT_USER_SESSION_STARTED));
    // The null entry is passed over and friend 7 is missing from the answer, which leaves ann and
    // the player.
    EXPECT_THAT(Core::currentUserFriendsRefnicks, ElementsAre("ann", "me"));
    // The login count is rounded down to tens in the page name: 57 becomes 050.
    EXPECT_THAT(statPages(), testing::IsSupersetOf(
                                 {"abtest/b2_login050", "login/referrer/login_direct", "login/level001"}));
    const auto hit = std::find_if(core.stat_hits.begin(), core.stat_hits.end(),
                                  [](const StatHitRecord& h) { return h.page == "login/level001"; });
    EXPECT_EQ(hit->dimension1, Value("state_g1_fall0_fapp3_noob"));
    EXPECT_EQ(hit->dimension2, Value("g1_age0_15"));
}

TEST_F(LoginFlow, SendsAtMostTwentyFriends) {
    for (int id = 1; id <= 30; ++id) host.config["user_friends_ids"].push(id);
    sendLogin();
    // Any twenty of the thirty will do, but the player's own id must not take up a place.
    EXPECT_THAT(split(host.requests[0].params["friends"].text(), ","),
                testing::AllOf(testing::SizeIs(20), Not(Contains("me"))));
}

TEST_F(LoginFlow, KeepsTheSessionIdOutOfTheLog) {
    std::string log;
    // One writer serves both channels, so the session id cannot slip through as a warning.
    const auto write = [&](std::string_view line, const Value& detail) {
        log += std::string(line) + toJson(detail);
    };
    zunMixins::LOG = write;
    zunMixins::WARN = write;
    logIn(R"({"session": "top-secret", "logins": 4242})");
    // Finding 4242 proves that the answer was logged, without which the absence of the session id
    // would mean nothing.
    EXPECT_THAT(log, testing::AllOf(HasSubstr("4242"), Not(HasSubstr("top-secret"))));
}

TEST_F(LoginFlow, RetryStartsOverAfterEachKindOfFailure) {
    // Checks the dialog for one failure and then retries. Every call leaves a fresh LOAD_GD
    // waiting, which the next block answers, so the blocks below depend on their order.
    const auto retry = [&](int code) {
        EXPECT_EQ(alertText(),
                  UIHtmlLabel::replace_autos(_l("ERROR.SERVER_NOT_ACCESSIBLE:ERR" + std::to_string(code))));
        EXPECT_EQ(overlay_locks, 0);
        ASSERT_TRUE(button("RETRY"));
        core.advance(1000);
        EXPECT_TRUE(button("RETRY")->invokeAction());
        // The second press comes before the timer has run. The single host action expected below
        // shows that a double press starts only one login.
        button("RETRY")->invokeAction();
        core.advance(200);
        EXPECT_EQ(alertText(), "");
        EXPECT_EQ(host.actions.size(), 1u);
    };

    Core::reinitializeCurrentUser();
    takeAction("LOAD_GD")["onNotOk"].call({"timeout"});
    retry(IConstants::ERRC_SYSTEM_BADCONFIG);

    // A config that arrives as null fails in the same way as one that does not arrive.
    takeAction("LOAD_GD")["onOk"].call({nullptr});
    retry(IConstants::ERRC_SYSTEM_BADCONFIG);

    deliverConfig();
    refuse("login");
    retry(IConstants::ERRC_SYSTEM_BADLOGIN);

    deliverConfig();
    answer("login", R"({"isnewday_login": 1})");
    // An answer without a user record counts as a failed login.
    answer("user_get", "{}");
    retry(IConstants::ERRC_SYSTEM_BADLOGIN);
    // The attempt had already heard of a new day, but it must leave no half-made changes behind to
    // be sent.
    Core::sendChanges();
    EXPECT_THAT(pending(), IsEmpty());

    deliverConfig();
    answer("login");
    answerUser();
    core.advance(100);
    EXPECT_EQ(screen(), Constants::UISTATE_MAINSTATION);
    EXPECT_EQ(overlay_locks, 0);
    // A login answer without a session still lets the player in, under this placeholder.
    EXPECT_EQ(Core::getCurrentUser()->user_session, "unknown");
    // The last login answer did not mention a new day. The mark comes from the attempt before it.
    EXPECT_TRUE(GameDBv3::getUserSrvProp(nullptr, "server_daily").has("ts"));
    EXPECT_FALSE(Core::currentUserFriendsPresent);
    EXPECT_THAT(core.alerts, IsEmpty());
    EXPECT_THAT(core.fatals, IsEmpty());
}

// A login answer without the player's saved progress is retried from the start, and the retry's answer
// no longer says what the first one did.
TEST_F(LoginFlow, ALoginStartedOverKeepsWhatItsFirstAnswerSaid) {
    sendLogin();
    answer("login", R"({"isnew": 1, "isnewday_login": 1})");
    answer("user_get", "{}");
    core.advance(1000);
    button("RETRY")->invokeAction();
    core.advance(200);

    // Its shutdown notice is marked silent, and shows all the same.
    config.set("server_shutdown", Value::list({"Закрыто на ремонт", "news"}));
    deliverConfig();
    answer("login");
    EXPECT_EQ(alertText(), "Закрыто на ремонт");

    config.set("server_shutdown", nullptr);
    // Cleared so that the registration page found below can only come from the last attempt, whose
    // own login answer is empty.
    core.stat_hits.clear();
    Core::reinitializeCurrentUser();
    deliverConfig();
    answer("login");
    answerUser();
    core.advance(100);
    EXPECT_EQ(screen(), Constants::UISTATE_MAINSTATION);
    EXPECT_THAT(statPages(), Contains("login/referrer/registration_direct"));
    EXPECT_EQ(GameDBv3::getUserSrvPropS(nullptr, "regref"), "direct");
    EXPECT_TRUE(GameDBv3::getUserSrvProp(nullptr, "server_daily").has("ts"));
}

TEST_F(LoginFlow, AWrongVersionStopsItWithoutARetry) {
    config.set("__version", "another");
    Core::reinitializeCurrentUser();
    takeAction("LOAD_GD")["onOk"].call({config});

    ASSERT_EQ(core.fatals.size(), 1u);
    EXPECT_EQ(core.fatals[0].error_code, IConstants::ERRC_SERVER_WRONGCLIENT);
    // The version is checked as soon as the config arrives, so the login stops there and no new
    // load is queued.
    EXPECT_THAT(host.actions, IsEmpty());
    EXPECT_FALSE(button("RETRY"));
}

TEST_F(LoginFlow, AShutdownNoticeEndsIt) {
    config.set("server_shutdown", Value::list({"Закрыто на ремонт", "news"}));
    sendLogin();
    answer("login", R"({"session": "s"})");

    EXPECT_EQ(alertText(), "Закрыто на ремонт");
    // The notice stops the login before the session from the answer is taken over.
    EXPECT_EQ(Core::getCurrentUser()->user_session, "");
    EXPECT_THAT(pending(), IsEmpty());
    button("LABEL.OPEN_URL")->invokeAction(true);
    // The second entry of the notice is the address that its button opens.
    EXPECT_EQ(takeAction("OPEN_URL")["url"], Value("news"));
}

TEST_F(LoginFlow, ANewPlayerRemembersTheReferrerAndGetsNoDailyBonus) {
    host.config.set("referrer_type", "catalog");
    // A rate of 1 lets every player through the sampling, so the regref statistic is certain to be
    // sent.
    config.set("sys_triggers", Value::record({{"stat_regref", 1}}));
    sendLogin();
    answer("login", R"({"isnew": 1, "isnewday_login": 2, "bonus_num": 0, "bonus_idd": "30"})");
    EXPECT_EQ(Core::getCurrentUser()->bonus_num, 0);
    answerUser();
    core.advance(100);

    EXPECT_THAT(statPages(), Contains("login/referrer/registration_direct"));
    EXPECT_EQ(answer("user_uistat"), parseJson(R"({"categ": "regref", "item": "catalog"})"));
    EXPECT_EQ(GameDBv3::getUserSrvPropS(nullptr, "regref"), "catalog");
    // Tests for unset, not for zero: an optional holding the 0 seen above would be true and fail
    // here.
    EXPECT_FALSE(Core::getCurrentUser()->bonus_num);
}

struct PageHashCase {
    const char* ini;
    bool queued;
};

class PageHash : public SessionTest, public testing::WithParamInterface<PageHashCase> {};

TEST_P(PageHash, DecidesTheFirstScreen) {
    std::string queue;
    // The hooks model the battle queue as one string, in which empty means that nothing is queued.
    sessionHooks().queueAutbattle = [&](std::string_view id, double) { queue = id; };
    sessionHooks().hasAutbattle = [&] { return !queue.empty(); };
    sessionHooks().startAutbattle = [&] { calls.push_back(queue); };
    host.config.set("host_urihash", Value::record({{"ini", zunBase64::encode(GetParam().ini)}}));

    logIn();
    EXPECT_EQ(screen(), GetParam().queued ? Constants::UISTATE_MAINCITY : Constants::UISTATE_MAINSTATION);
    // The battle is queued during the login but starts only after a delay, so nothing may have run
    // yet.
    EXPECT_THAT(calls, IsEmpty());
    core.advance(1100);
    EXPECT_EQ(calls, GetParam().queued ? Names{"def"} : Names{});
    // The shutters stay closed when a battle is about to start and open otherwise.
    EXPECT_NE(shutters, GetParam().queued);
}

// Only a readable JSON hash with a t above zero queues the battle. With t at 0, or with text that
// is not JSON, the login goes on as if there were no hash.
INSTANTIATE_TEST_SUITE_P(Login, PageHash,
                         testing::Values(PageHashCase{R"({"q": "def", "t": 5})", true},
                                         PageHashCase{R"({"q": "def", "t": 0})", false},
                                         PageHashCase{"no json", false}));

TEST_F(LoginFlow, ThePresenceIsPushedEveryFiveMinutes) {
    logIn();
    core.advance(300'000);
    // At exactly 300 seconds nothing has gone out yet. The first push falls within the next 30
    // seconds, and it is the only one.
    EXPECT_THAT(calls, IsEmpty());
    core.advance(30'000);
    EXPECT_THAT(calls, ElementsAre("pingChat"));
}

}  // namespace
}  // namespace apsis
