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
    void start(Setting setting) {
        game.emplace(GameOptions{.player = veteran({.money_real = 0}), .setting = setting});
        game->logIn();
        hostHooks().onBankPaymentSuccess = [this](const Value&) { outcomes += "paid "; };
        hostHooks().onBankPaymentError = [this](const Value&) { outcomes += "failed "; };
    }

    void buyPack() {
        zunMixins::HOST->hostPurchase(
            parseJson(R"({"bank_srvid": 2, "host_price": 100, "text": "Кристаллы & #бонус"})"));
        game->wait(2000);
    }

    void expectOutcomes(const std::string& expected) {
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
    EXPECT_EQ(Form::decode(address.substr(address.find('?') + 1)).get("title"), "Кристаллы & #бонус");

    game->server().payOnPage(address);
    expectOutcomes("paid ");
    EXPECT_EQ(game->user().money_real, kFirstPackCrystals);

    buyPack();
    expectOutcomes("paid failed ");
}

TEST_F(Payment, ThroughTheStoreArrivesAndAnAbandonedOneDoesNot) {
    start(Setting::kMobile);
    buyPack();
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
    game->wait(30'000);
    EXPECT_EQ(outcomes, "paid ");
}

}  // namespace
}  // namespace apsis
