// The crystal sale and the shop hack.
#include "base/json.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/shop/shop_steps.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using Tap = CrystalSalePlan::Tap;
using Sale = Shopping;
using Hack = Shopping;

// Sells crystals' raw stacks from the city and lets a won hack lower prices in the shop. For a
// sale, Magaz::calcOmbTotalForOchist turns the owned stacks into taps, the shutters close while
// the server is asked, and the result is booked only if it agrees. Scenarios therefore wait for
// the shutters to close and open again before they compare both sides. The hack scenarios call
// Magaz::hackSuccess directly, without playing the duel.
TEST_F(Sale, AboveTheLimitHalfOfEveryStackIsSold) {
    arrive({.items = {"200", "7x100", "2x101", "102"}, .money_game = 0, .money_real = 2001});
    game->tap(byTag("city_selkbt"));
    game->picture("sale");
    doubleTap(byKey("LABEL.OMBSELL_FBT"));
    game->waitFor(byTag(GameTutorial::SPRITE_TAG));
    game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
    game->picture("sale_result");
    // The three stacks bring 10 crystals together. They are gone entirely, with the part that was
    // not paid for, so only the capsule remains among the items.
    expectSettled(0, 2001 + 3 + 2 + 5);
    EXPECT_EQ(game->user().user_artifacts.size(), 1U);
    // The second click on the button books no second sale: a sale adds one to this count, as the
    // step from 0 to 1 in the scenario of the first sale shows.
    EXPECT_EQ(game->storedPlayer().props["bo_games_wins"], 4);

    GameTutorial::cancelAllTutors();
    game->tap(byTag("city_selkbt"));
    game->waitFor(byTextPart("Сдавать пока нечего"));
}

TEST_F(Sale, ThePlanFollowsTheLimitAndTheLicence) {
    arrive({.items = {"3000x100", "55"}, .money_real = 2000});
    const std::string id = std::to_string(game->user().getArtfsByArtkId(kShard)[0]->artifact_id);
    // Exactly 2000 crystals are not yet above the limit, so the whole stack is sold in one tap for
    // 3000. The tap names the stack by its artifact id, not by artikul 100.
    EXPECT_THAT(Magaz::calcOmbTotalForOchist(nullptr).taps,
                ElementsAre(Tap{"3000x" + id + "|sell_corp|1", 3000}));

    useOwnedItem(*game, 55);
    // Only the client's figure is raised, by the one crystal that passes the limit. That is enough
    // for a plan, which is calculated here and never sent.
    game->user().money_real = 2001;
    const CrystalSalePlan plan = Magaz::calcOmbTotalForOchist(nullptr);
    EXPECT_EQ(plan.omb_list, "3000x100");
    // With item 55 used, two thirds of the 3000 are paid rather than half. The plan deletes 2000
    // shards for nothing and sells 1000 for 2000 crystals, while omb_list still names the full
    // stack.
    EXPECT_EQ(plan.total_real, 2000);
    EXPECT_THAT(plan.taps,
                ElementsAre(Tap{"2000x" + id + "|del", 0}, Tap{"1000x" + id + "|sell_corp_m|1", 2000}));
}

// The refusal comes after the second at which the sale would have been booked.
TEST_F(Sale, WhatTheServerRefusesIsNotBooked) {
    arrive({.items = {"200", "7x100"}, .money_game = 0, .money_real = 0});
    game->allowWarning("");
    // The server's player loses the shards after the client has loaded them, so the client offers
    // a sale that the server cannot accept.
    game->server().service().preparePlayer("pilot", {.items = {"200"}, .without_items = true});
    game->platform().http().latency_ms = 1500;
    game->tap(byTag("city_selkbt"));
    game->tap(byKey("LABEL.OMBSELL_FBT"));
    // Closing has to be seen first: before it, the shutters are also not active, and the wait for
    // their opening would end at once.
    game->waitUntil("the shutters close", [] { return Shutters::isStvorkiActive(); });
    game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
    game->waitFor(byTag(GameTutorial::SPRITE_TAG));
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "battles_any_ombrl"), 0);
    // The client's items must match the server's as well, so the shards that it still showed have
    // to be gone.
    expectSettled(0, 0);
}

TEST_F(Sale, ATapThatIsNeverAnsweredHoldsTheShuttersForTenSecondsAtMost) {
    arrive({.items = {"200", "7x100"}, .money_game = 0, .money_real = 0});
    game->allowWarning("");
    game->tap(byTag("city_selkbt"));
    // From here on requests get no answer. The route is laid only now, because the login and the
    // way to the city need a server that replies.
    game->platform().http().routeDeferred("http://" + LocalServer::authority() + "/", [](auto&&...) {});
    game->tap(byKey("LABEL.OMBSELL_FBT"));
    game->waitUntil("the shutters close", [] { return Shutters::isStvorkiActive(); });
    // Still closed after 9 seconds and open within 3 more: the two checks close in on the limit of
    // ten from both sides.
    game->wait(9000);
    EXPECT_TRUE(Shutters::isStvorkiActive());
    game->waitUntil(
        "the shutters have opened", [] { return !Shutters::isStvorkiActive(); }, 3000);
    EXPECT_TRUE(MainCity::onStage());
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "battles_any_ombrl"), 0);
    game->server().comeBack();
}

TEST_F(Sale, TheFirstOneAsksNothing) {
    arrive({.items = {"200", "2x100"},
            .money_game = 0,
            .money_real = 0,
            .props = parseJson(R"({"bo_games_wins": 0})")});
    game->tap(byTag("city_selkbt"));
    game->waitUntil("the shutters close", [] { return Shutters::isStvorkiActive(); });
    game->waitUntil("the shutters have opened", [] { return !Shutters::isStvorkiActive(); });
    expectSettled(0, 2);
    EXPECT_EQ(game->storedPlayer().props["bo_games_wins"], 1);
}

TEST_F(Hack, ASecondWinReplacesTheHandfulOfTheFirst) {
    arrive({});
    Magaz::hackSuccess();
    game->picture("shop_hack_result");
    const auto first = Magaz::hacked_items;
    Magaz::hackSuccess();
    // The second win leaves 4 hacked prices, not 8, whereas the day's count of wins does add up to
    // 2.
    EXPECT_EQ(Magaz::hacked_items.size(), 4U);
    EXPECT_NE(Magaz::hacked_items, first);
    EXPECT_EQ(GameDBv3::getUserSrvPropO(nullptr, "server_daily")["maghack_ok"], 2);
}

TEST_F(Hack, AWinGivesEachHackedPriceExactlyOnceAndLiftsTheLock) {
    arrive({.items = {"200"}, .money_game = 1000, .money_real = 0}, [](server::GameConfig& config) {
        const Value duel = config["mhacking_hardness"].deepCopy();
        // A handful of 99 instead of the usual few makes sure that the bastion is among the hacked
        // items, whatever is drawn.
        duel.set("hacked_items", 99);
        config.set("mhacking_hardness", duel);
    });
    Magaz::hackSuccess();
    EXPECT_EQ(GameDBv3::getUserSrvPropO(nullptr, "server_daily")["maghack_ok"], 1);
    game->waitFor(byTextPart("Цены на эти товары рухнули"));
    game->tap(byKey("LABEL.TUTORIAL.NEXT").inside(byTag(GameTutorial::SPRITE_TAG)));
    game->waitUntilGone(byTag(GameTutorial::SPRITE_TAG));
    EXPECT_FALSE(game->sees(shopDialog())) << "the page only tells";

    openShop();

    tapTile(kBastion);
    // The hacked price is 85 coins, paid on the tap itself without a question. It also passes the
    // lock on this tile, which is back right after the purchase.
    expectSettled(915, 0);
    EXPECT_TRUE(game->sees(byPicture("artkslot_zamok").inside(tileOf(kBastion))));
    game->picture("shop_hacked", 1200);
    tapTile(kBastion);
    game->waitFor(byKey("LABEL.SHORT.MONEY_BUY"));
    // The second tap on the tile only asks for the price of the lock, so a single purchase has
    // reached the server.
    EXPECT_THAT(catalogueTaps(), ElementsAre("206|buy_hacked"));
    answer("CANCEL");
    game->tap(byKey("LABEL.MAGHACK.BT"));
    game->picture("shop_hack_offer");
}

}  // namespace
}  // namespace apsis
