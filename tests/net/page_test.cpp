/*
 * Runs the provider for a game embedded in a host page against a scripted page. A test describes
 * the visit, connects, and lets time pass while the page delivers events by callback or the
 * provider polls for them. Events and answers are noted in one list, and calls to the page are
 * read from its record. The page has to be hosted before connecting, since its parameters are
 * copied at that moment.
 */
#include "net/client_js_bridge.h"
#include "net/data_provider_iframe.h"
#include "net/data_provider_json.h"
#include "net_fixture.h"

namespace apsis {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class HostPage : public NetTest {
protected:
    HostPage() : NetTest(Setting::kWeb) {
        // A global pointer to a member of this test, set anew by each fixture. It must not be used
        // once the test is over.
        zunMixins::HOST_BRIDGE2JS = &bridge;
        // Starts out allowed, so a 0 later proves that the capabilities took it away.
        zunConfigs::ALLOW_BANK = 1;
    }

    void connect() {
        const Value parameters = Value::record();
        for (const auto& [name, text] : page.parameters()) parameters.set(name, text);
        bridge.initialize(parameters);
        provider = make<DataProvider_IFrame>(PageCallbacks{
            .onAllFriendsLoaded = notice("all friends"),
            .onAppFriendsLoaded = notice("app friends"),
            .onConfigLoaded = notice("config"),
            .onJsCommand = [this](const std::string& event, const Value& list) { note(event)(list); },
            .onOnlineFriends = note("online"),
            .onPurchaseFail = notice("unpaid"),
            .onPurchaseSuccess = notice("paid"),
            .onSelfLoaded = notice("self")});
    }

    PageCallbacks::Notice notice(std::string name) {
        return [this, name](DataProvider_IFrame&) { heard.push_back(name); };
    }

    // Refers to the page owned by the machine in the base class, which outlives this member.
    ScriptedPage& page = machine.page();
    ClientJsBridge bridge;
    Ref<DataProvider_IFrame> provider;
};

// The parameter chooses whether events come by native callback or by polling. The expectations are
// the same for both.
class EventsByCallback : public HostPage, public testing::WithParamInterface<bool> {};

TEST_P(EventsByCallback, AVisitGoesTheSameWay) {
    PageVisit visit{
        .all_friends = parseJson(R"([{"ref_nick":7,"name":"Лев"},null])"),
        .app_friends = parseJson(R"([7,"eve",{}])"),
        .config = parseJson(R"({"lang":"uk"})"),
        .online_friends = Value::list({7}),
        .self = parseJson(
            R"({"refnick":42,"fname":"Ки@ра\r\n\"К\"        !","ppic":"http://p/1","ppic2":"abc","age":"19"})"),
        .session = parseJson(R"({"uri_hash":"#duel"})")};
    visit.caps.set("useClientNativeCallbacks", GetParam());
    page.host(visit);
    connect();
    pass(100);
    EXPECT_THAT(takeHeard(), ElementsAre("config", "self", "app friends", "all friends"));
    EXPECT_EQ(provider->host_uid, "42");
    // The at sign becomes a space, the line break and the run of spaces shrink to one space each,
    // and double quotes become single ones.
    EXPECT_EQ(provider->host_fname, "Ки ра 'К' !");
    // "abc" is no web address, so the first picture stands in for the second.
    EXPECT_EQ(provider->host_ppic2, "http://p/1");
    // The missing sex reads as 0, and the age is accepted as text.
    EXPECT_EQ(std::pair(provider->host_sex, provider->host_age), std::pair(0, 19));
    EXPECT_EQ(provider->host_lang, "uk");
    // Numbers become text and the empty record is dropped, as is the null among all friends below.
    EXPECT_THAT(provider->host_friends.value(), ElementsAre("7", "eve"));
    EXPECT_THAT(provider->host_all_friends.value(),
                ElementsAre(parseJson(R"({"ref_nick":"7","name":"Лев"})")));
    EXPECT_EQ(provider->js_api_getSession(), parseJson(R"({"uri_hash":"#duel","state":0})"));

    provider->js_api_getFriendsOnline();
    provider->js_api_postNews({.news_title = "Победа"});
    provider->js_api_openUserProfile("eve");
    provider->js_api_makePayment(2, "Пакет", 9.5);
    page.raise("payFail");
    page.raise("paySuccess");
    // Longer than the one second between polls, so the events also arrive in the run without
    // callbacks.
    pass(1100);
    EXPECT_THAT(heard, ElementsAre("online [7]", "newspostSuccess []", "unpaid", "paid"));
    EXPECT_THAT(page.apiCalls("api_openPage"), ElementsAre(parseJson(R"({"page":5,"refnick":"eve"})")));
    EXPECT_THAT(page.apiCalls("api_makePayment"),
                ElementsAre(parseJson(R"({"ptype_id":2,"title":"Пакет","amount":9.5})")));
    EXPECT_EQ(zunConfigs::ALLOW_BANK, 1);
}

INSTANTIATE_TEST_SUITE_P(HostPage, EventsByCallback, testing::Bool());

TEST_F(HostPage, UnreadableCapabilitiesAllowNothing) {
    page.host({});
    // Set after hosting to replace the capabilities with text that decodes to "{broken" and can't
    // be parsed.
    page.setParameter("json_caps", "%7Bbroken");
    connect();
    provider->js_api_makePayment(1, "", 1);
    provider->server_sendNotf("eve", "hi");
    machine.poll();
    EXPECT_EQ(zunConfigs::ALLOW_BANK, 0);
    // A payment that is not allowed is reported as failed without asking the page.
    EXPECT_EQ(heard.back(), "unpaid");
    EXPECT_THAT(page.apiCalls("api_makePayment"), IsEmpty());
    EXPECT_THAT(core.logs, Contains(StartsWith("DataProvider_IFrame: Error parsing JSON:")));
    EXPECT_EQ(provider->host_lang, "ru");
}

TEST_F(HostPage, OnlyTheBooleanTrueGrantsACapability) {
    const auto host_api = make<DataProvider_JSON>();
    host_api->setup({"http://game/"});
    // Text and numbers that look like consent must not count. Payments and notifications stay off,
    // and so do native callbacks.
    page.host({.caps = parseJson(
                   R"({"allowPayments":"true","allowNotifications":1,"useClientNativeCallbacks":"yes"})")});
    page.callbacks_refused = true;
    connect();
    // With the host API connected, an empty sent list shows that the capability held the
    // notification back, not a missing provider.
    provider->api_datap = host_api.get();
    provider->js_api_makePayment(1, "", 1);
    provider->server_sendNotf("eve", "hi");
    pass(1100);
    EXPECT_EQ(zunConfigs::ALLOW_BANK, 0);
    EXPECT_THAT(page.apiCalls("api_makePayment"), IsEmpty());
    EXPECT_THAT(sent, IsEmpty());
    EXPECT_THAT(heard, Contains("self")) << "the events are polled";
}

TEST_F(HostPage, PollingSlowsDownOutsideAWindow) {
    int polls = 0;
    page.host({.caps = parseJson(R"({"allowPayments":true})")});
    // Replaces the page's entry point, so each call passes through here. The comparison adds 1 for
    // an event poll and 0 for anything else.
    page.define("junction_client2js",
                [&](const Value& name, const Value&) { return polls += name == "api_getPendingEvents"; });
    connect();
    const auto polls_within = [&](int seconds) {
        polls = 0;
        pass(seconds * 1000);
        return polls;
    };
    // One poll a second in the first minute, then 20 to 31 a minute, which is one every two to
    // three seconds. A payment brings back the quick pace for at least ten minutes.
    EXPECT_NEAR(polls_within(60), 60, 1);
    EXPECT_THAT(polls_within(60), testing::AllOf(testing::Ge(20), testing::Le(31)));
    provider->js_api_makePayment(1, "", 1);
    EXPECT_NEAR(polls_within(600), 600, 10);
    EXPECT_FALSE(provider->host_uid);
}

TEST_F(HostPage, ARefusedCallbackIsOfferedAgain) {
    page.host({});
    page.callbacks_refused = true;
    connect();
    pass(2000);
    // The configuration does not depend on the callbacks, so it is the only notice while they are
    // refused.
    EXPECT_THAT(heard, ElementsAre("config"));
    page.callbacks_refused = false;
    pass(1100);
    EXPECT_THAT(heard, Contains("self"));
}

TEST_F(HostPage, NotificationsAndBalanceGoToTheHostApi) {
    const auto host_api = make<DataProvider_JSON>();
    host_api->setup({"http://game/"});
    page.host({});
    connect();
    provider->api_datap = host_api.get();
    provider->server_sendNotf("eve,7", "hi", 1);
    provider->server_getUserLpts("kira", note("balance"));
    // Queued requests leave 500 ms apart, so 600 ms are enough for both.
    pass(600);
    EXPECT_EQ(sent.at(0).request.body, "method=host_notf&uid_to=eve%2C7&flood_risk=1&text=hi");
    EXPECT_EQ(sent.at(1).request.body, "method=info&action=info&uid=kira");
    answer(0, {.body = R"({"error":"flood"})"});
    answer(1, {.body = "{}"});
    // An error in the answer to a notification is only logged. The answer about the balance goes
    // to the caller's handler as it is.
    EXPECT_THAT(core.logs, Contains(StartsWith("DataProvider_IFrame: _ignoreResult, response=")));
    EXPECT_EQ(heard.back(), "balance {}");
}

TEST_F(HostPage, TheBridgeKeepsErrorsOnTheirOwnSide) {
    bridge.initialize();
    EXPECT_THROW(bridge.getJsValue("json_caps"), std::logic_error) << "there is no stage yet";

    page.define("broken", [](const Value&, const Value&) -> Value { throw std::runtime_error("page bug"); });
    // A page function that throws, one that does not exist and an empty name all give null instead
    // of an exception in the game.
    for (const char* name : {"broken", "missing", ""}) EXPECT_TRUE(bridge.callJs(name).isNull());

    EXPECT_TRUE(bridge.addJsCallback(
        "BRIDGE2JS", [](const Value&, const Value&) { throw std::runtime_error("game bug"); }));
    page.invoke("BRIDGE2JS");
    machine.poll();
    // The exact match shows that the game's own error is caught and logged, and that the three
    // failed calls above left no line.
    EXPECT_THAT(core.logs, ElementsAre("ClientConnUtil: Error calling callback:\ngame bug"));
}

}  // namespace
}  // namespace apsis
