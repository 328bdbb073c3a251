// A purchase on its whole way: local balance, one signed batch, the server's record, a restart.
#include <gmock/gmock.h>

#include "base/json.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/shop/menu_bank.h"
#include "session/core.h"
#include "support/game_driver.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

constexpr int kBolt = 9001;
constexpr int kPrice = 40;

// Each run calls this before logging in, so the bolt is known when the login asks for the
// configuration. The 40 in the JSON has to agree with kPrice, and the 9001 in the tap strings with
// kBolt.
void stockBolts(GameDriver& game) {
    game.server().service().config().setArtikul(
        Value::record({{"_id", kBolt},
                       {"title", "Болт"},
                       {"url_icon", "/items/gift.png"},
                       {"flags", "stackable cl_hidden"},
                       {"profiles", parseJson(R"({"buy": {"mgame": 40}})")}}));
}

// Counts the kept requests to the API that carry a payload, so callers first forget those of the
// login. EXPECT_EQ does not stop the test; with no batch at all, at(0) throws instead of reading
// past the end.
Value onlyBatchOf(GameDriver& game) {
    std::vector<Value> batches;
    for (const server::Request& request : game.server().requests()) {
        if (request.form().has("payload") && request.path().starts_with("/api/"))
            batches.push_back(parseJson(request.form().get("payload")));
    }
    EXPECT_EQ(batches.size(), 1U);
    return batches.at(0);
}

TEST(Purchase, LeavesAsOneSignedBatchAndOutlastsARestart) {
    const TempFolder home;
    GameOptions options{.player = veteran({.money_game = 1000}), .tutorials = false};
    options.server.database = home / "server.db";
    options.storage_folder = home / "home";

    playInOwnProcess([&] {
        GameDriver game(options);
        stockBolts(game);
        game.logIn();
        game.wait(20'000);
        game.waitForServer();
        // The login and its follow-up traffic are over by now; dropping them leaves only the batch
        // of the purchase to be found.
        game.server().forgetRequests();
        const double money_before = game.user().money_game;

        GameDBv3::setUserSrvPropS(&game.user(), "motto", "К звёздам");
        ASSERT_TRUE(Core::tapArtikul("9001|buy", 3));
        // Checked before waiting for the server, so the price must already be taken locally: 3
        // bolts at 40 bring 1000 down to 880.
        EXPECT_EQ(game.user().money_game, money_before - 3 * kPrice);
        game.waitForServer();

        const Value batch = onlyBatchOf(game);
        std::vector<std::string> methods;
        for (const Value& command : batch.items()) methods.push_back(command["m"].toText());
        // The property was set before the tap, and the batch has to keep that order.
        EXPECT_THAT(methods, testing::ElementsAre("user_set", "artk_tap", "user_get"));
        EXPECT_EQ(batch[0]["_t"].text().size(), 32U);
    });

    // Without a prepared player, the 880, the bolts and the motto can only come from what the
    // first run left in the shared database and folder.
    options.player.reset();
    GameDriver game(options);
    stockBolts(game);
    game.logIn();
    EXPECT_EQ(game.user().money_game, 1000 - 3 * kPrice);
    EXPECT_EQ(game.user().getArtfCountByArtkId(kBolt), 3);
    EXPECT_EQ(GameDBv3::getUserSrvPropS(&game.user(), "motto"), "К звёздам");
}

TEST(Purchase, WhatIsTooDearOffersTheBankAndSendsNothing) {
    GameDriver game({.player = veteran({.money_game = kPrice - 1})});
    stockBolts(game);
    game.logIn();
    EXPECT_FALSE(Core::tapArtikul("9001|buy"));
    game.wait(3000);
    // Other taps may have been sent, so only the purchase itself is ruled out.
    for (const Value& tap : game.server().commands("artk_tap")) EXPECT_NE(tap["artk_idd"], "9001|buy");
    EXPECT_EQ(game.user().money_game, kPrice - 1);

    game.tap(byText(_l("LABEL.BANK.OPENMINI_BT.NOMGAME")));
    game.waitFor(byTag(MenuBank::SPRITE_TAG));
}

TEST(Purchase, ANewLevelIsRewardedOnce) {
    GameDriver game({.player = veteran()});
    game.logIn();
    GameDBv3::setUserExp(&game.user(), game.server().service().config().experienceFor(6));
    // Each round sends and refreshes again, which gives the same level three chances to be
    // rewarded.
    for (int refresh = 0; refresh < 3; ++refresh) {
        Core::sendChanges();
        Core::requestUserUpdates({}, nullptr, false);
        game.wait(4000);
    }
    EXPECT_EQ(game.user().level, 6);
    const std::vector<Value> taps = game.server().commands("artk_tap");
    const Value reward = game.server().service().config()["artk_newlevel"];
    EXPECT_EQ(
        std::count_if(taps.begin(), taps.end(), [&](const Value& tap) { return tap["artk_idd"] == reward; }),
        1);
}

}  // namespace
}  // namespace apsis
