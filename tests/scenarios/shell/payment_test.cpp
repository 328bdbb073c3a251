// Payments of the desktop and mobile builds, whose outcome the game learns by polling its balance.
#include <gmock/gmock.h>

#include "app/host/hooks.h"
#include "base/json.h"
#include "base/text.h"
#include "core/interfaces.h"
#include "core/mixins.h"
#include "platform/form.h"
#include "scene/debug_console.h"
#include "support/game_driver.h"

namespace apsis {
namespace {

using testing::HasSubstr;

// The watch gives up after a hundred polls, five seconds apart.
constexpr int kWholeWatchMs = 520'000;
// The pack's 75 and the first payment's gift of 10.
constexpr int kFirstPackCrystals = 85;

class Payment : public testing::Test {
protected:
    // The game is built here and not with the fixture, since the setting differs by test. The
    // hooks note each outcome as a word, so the string keeps both their number and their order.
    void start(Setting setting) {
        game.emplace(GameOptions{.player = veteran({.money_real = 0}), .setting = setting});
        game->logIn();
        hostHooks().onBankPaymentSuccess = [this](const Value&) { outcomes += "paid "; };
        hostHooks().onBankPaymentError = [this](const Value&) { outcomes += "failed "; };
    }

    void buyPack() {
        // The ampersand and the hash in the text would cut an address short if they were not
        // escaped, which the desktop test checks by decoding it.
        zunMixins::HOST->hostPurchase(
            parseJson(R"({"bank_srvid": 2, "host_price": 100, "text": "Кристаллы & #бонус"})"));
        game->wait(2000);
    }

    void expectOutcomes(const std::string& expected) {
        // Waits by length, then compares exactly: after "paid ", waiting for "paid failed " goes
        // on until seven more characters arrive.
        game->waitUntil(
            "the payment has ended", [&] { return outcomes.size() >= expected.size(); }, kWholeWatchMs);
        EXPECT_EQ(outcomes, expected);
    }

    std::optional<GameDriver> game;
    std::string outcomes;
};

TEST_F(Payment, OnThePageArrivesByPollingAndAnAbandonedOneDoesNot) {
    start(Setting::kDesktop);
    buyPack();
    const std::string address = game->platform().system().opened_addresses.at(0);
    const Form query = Form::decode(address.substr(address.find('?') + 1));
    EXPECT_EQ(query.get("title"), "Кристаллы & #бонус");
    // The browser's history keeps the address: it names one order, and nothing that acts as the player.
    std::vector<std::string> names;
    for (const auto& [name, value] : query.fields()) names.push_back(name);
    EXPECT_THAT(names, testing::ElementsAre("user_id", "service", "price", "title", "order"));
    EXPECT_THAT(DebugConsole::allLog(), HasSubstr("ExeSetup: api_makePayment url:"));

    game->server().payOnPage(address);
    expectOutcomes("paid ");
    EXPECT_EQ(game->user().money_real, kFirstPackCrystals);
    std::string again;
    // Asks for the paid address a second time, straight from the server; the page must no longer
    // offer the order.
    game->server().service().handle(LocalServer::requestFor(address),
                                    [&](const server::Response& response) { again = response.body; });
    EXPECT_THAT(again, testing::Not(HasSubstr("name=\"order\""))) << "an order is booked once";

    // Nobody pays this order, so the watch runs through its hundred polls, 500 seconds, which fits
    // in the 520 allowed.
    buyPack();
    expectOutcomes("paid failed ");
}

TEST_F(Payment, ThroughTheStoreArrivesAndAnAbandonedOneDoesNot) {
    start(Setting::kMobile);
    buyPack();
    // Taken right after the purchase; it must show the token only as asterisks, whichever request
    // carried the real one.
    const std::string log = DebugConsole::allLog();
    expectOutcomes("paid ");
    EXPECT_EQ(game->user().money_real, kFirstPackCrystals);
    for (const server::Request& request : game->server().requests()) {
        if (request.form().has("purchaseToken"))
            EXPECT_FALSE(contains(log, request.form().get("purchaseToken")));
    }
    EXPECT_THAT(log, HasSubstr("purchaseToken: ***"));

    game->platform().store().behaviour.purchases_abandoned = true;
    buyPack();
    // Unlike the page, a purchase abandoned in the store reports nothing, neither paid nor failed.
    game->wait(30'000);
    EXPECT_EQ(outcomes, "paid ");
}

}  // namespace
}  // namespace apsis
