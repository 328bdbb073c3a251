#include <gmock/gmock.h>

#include "base/clock.h"
#include "platform/headless/headless_platform.h"

namespace apsis {
namespace {

TEST(StandInStore, GivesAReceiptOnlyForAListedProductThatIsPaid) {
    HeadlessPlatform machine;
    StandInStore& store = machine.store();
    const auto buy = [&](const std::string& id) {
        std::optional<StoreReceipt> result;
        store.buyConsumable(id, "Pack", [&](const StoreStatus&, const auto& receipt) { result = receipt; });
        machine.poll();
        return result;
    };
    EXPECT_FALSE(buy("game.pack1"));
    store.start("key", {"game.pack1"}, [](const StoreStatus& status) { EXPECT_TRUE(status.ok); });
    // Two purchases of one product must carry different order ids; value() throws if either
    // brought no receipt.
    EXPECT_NE(buy("game.pack1").value().order_id, buy("game.pack1").value().order_id);
    EXPECT_FALSE(buy(StoreBilling::kTestProduct));
    store.behaviour.debug_mode = true;
    EXPECT_TRUE(buy(StoreBilling::kTestProduct));
    store.behaviour.purchases_abandoned = true;
    EXPECT_FALSE(buy("game.pack1"));
}

TEST(StandInRating, WaitsForDaysAndUsesRemindsAndStopsAtAnAnswer) {
    ManualClock clock;
    HeadlessPlatform machine;
    const auto launch_after = [&](int days) {
        clock.advance(days * kMsPerDay);
        StandInRating prompt;
        prompt.configure({.days_until_prompt = 3, .uses_until_prompt = 3, .remind_period_days = 2}, {});
        prompt.recordLaunch();
        const bool due = prompt.shouldPrompt();
        if (due) prompt.show();
        machine.poll();
        return due;
    };
    // The third launch is the third use, but only 0+0+2 = 2 days have passed; one more day makes
    // it due. After that a reminder takes 2 further days. Each launch builds a new prompt, so the
    // counts have to outlive the object.
    for (const int days : {0, 0, 2}) EXPECT_FALSE(launch_after(days));
    EXPECT_TRUE(launch_after(1));
    EXPECT_FALSE(launch_after(1));
    machine.system().answer_to_give = Question::Answer::kNo;
    EXPECT_TRUE(launch_after(1));
    EXPECT_FALSE(launch_after(100));
}

}  // namespace
}  // namespace apsis
