/*
 * Follows the player's corporation through the city: given at login, changed with an item, offered
 * on reaching a level, and ranked by score. A choice runs from the selector's window to the
 * server, so the tests wait for the server before they read the stored props. The home_corporation
 * prop counts from 0 while the logos' tags count from 1, so corporation 2 is marked on logo 3.
 */
#include <gmock/gmock.h>

#include "core/i18n.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/social/menu_selector.h"
#include "server/api/ladders.h"
#include "support/city_steps.h"
#include "ui/dialog.h"

namespace apsis {
namespace {

Query ratingOf(int number) {
    return byTag("week_corp" + std::to_string(number));
}

Query homeMarkOn(int number) {
    return byPicture("corpwr_pl_me").inside(ratingOf(number));
}

TEST(Corporation, IsDrawnWithoutADialogForAPlayerWhoHasNone) {
    // Both props are erased to get a player who has neither, and logging in must fill them without
    // opening the selector.
    server::PlayerSetup setup = veteran();
    setup.props.erase("home_corporation");
    setup.props.erase("war_nick");
    GameDriver game({.player = setup});
    game.logIn();
    goToCity(game);

    const Value props = game.storedPlayer().props;
    EXPECT_THAT(props["home_corporation"].intOr(-1), testing::AnyOf(0, 1, 2));
    EXPECT_NE(props["war_nick"].textOr(), "");
    EXPECT_FALSE(game.sees(byTag(MenuSelector::SPRITE_TAG)));
    game.waitFor(homeMarkOn(props["home_corporation"].toInt() + 1));
}

TEST(Corporation, ChangesTogetherWithTheNick) {
    GameDriver game({.player = veteran({.items = {"25"}})});
    game.logIn();
    goToCity(game);
    game.waitFor(homeMarkOn(2));
    // Something for the change to reset: the 7 must be 0 once the new corporation is stored.
    GameDBv3::setUserSrvPropO(nullptr, "server_daily", Value::record({{"ombrium", 7}}));

    useOwnedItem(game, 25);
    const Query selector = byTag(MenuSelector::SPRITE_TAG);
    game.waitFor(byTag("_sele_it_self"));
    const Ref<UISprite> foreground = UIDialog::getDialogFg(game.find(selector).as<UISprite>());
    const auto* slot =
        dynamic_cast<UISprite*>(game.find(byPicture("dialog_bg_cs55_t55").inside(selector))->parent());
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->parent(), foreground.get());
    EXPECT_EQ(slot->position(), Point(foreground->ww(), 0)) << "at the top-right corner, on the right";
    // The third slot, index 2, is corporation 2, whose logo is number 3.
    game.tap(byNode(game.findAll(byPicture("infoslot3").inside(selector)).at(2)));
    game.picture("city_corporation_choice");
    game.tap(byPicture("bg_elem_inputfield").inside(selector));
    // Puts the cursor behind the present nick, so the typed text is appended to it.
    game.pressKey(Key::kEnd);
    game.type("Нова");
    game.tap(byPicture("defbt_artel").inside(selector));

    game.waitFor(homeMarkOn(3));
    game.waitForServer();
    EXPECT_FALSE(game.sees(homeMarkOn(2)));
    const Value props = game.storedPlayer().props;
    EXPECT_EQ(props["home_corporation"], 2);
    EXPECT_THAT(props["war_nick"].textOr(), testing::EndsWith("Нова"));
    EXPECT_EQ(props["server_daily"]["ombrium"], 0);
}

// The two halves of the choice are judged apart: the refused nick stays "Кира", yet the
// corporation changes.
TEST(Corporation, ChangesWithoutANickThatAnotherPilotHolds) {
    GameDriver game({.player = veteran({.items = {"25"}})});
    game.logIn();
    goToCity(game);
    game.allowWarning("-109");

    useOwnedItem(game, 25);
    const Query selector = byTag(MenuSelector::SPRITE_TAG);
    game.waitFor(byTag("_sele_it_self"));
    game.tap(byNode(game.findAll(byPicture("infoslot3").inside(selector)).at(2)));
    game.tap(byPicture("bg_elem_inputfield").inside(selector));
    game.pressKey(Key::kEnd);
    // Four presses remove the four letters of "Кира", so that the field holds nothing but the
    // other pilot's nick.
    for (int letter = 0; letter < 4; ++letter) game.pressKey(Key::kBackspace);
    game.type(game.server().service().player("pilot01").nick());
    game.tap(byPicture("defbt_artel").inside(selector));

    game.waitFor(byTextPart("уже занят другим пилотом"));
    game.picture("city_nick_taken");
    game.tap(byText(_l("OK")));
    game.waitForServer();
    const Value props = game.storedPlayer().props;
    EXPECT_EQ(props["war_nick"], "Кира");
    EXPECT_EQ(props["home_corporation"], 2);
}

TEST(Corporation, IsAskedForWhenTheThirdLevelComes) {
    GameDriver game({.player = veteran({.experience = 30})});
    game.logIn();
    goToCity(game);
    // Two equal gains from a start of 30: 70 gives level 2, where no selector may show, and 110
    // gives level 3, where it must.
    for (const int level : {2, 3}) {
        // As after a battle, the experience comes with the player's next record.
        game.user().expen_preinited = false;
        Core::tapArtikul("3|apply|40");
        game.waitForServer();
        game.wait(1000);
        EXPECT_EQ(game.user().level, level);
        EXPECT_EQ(game.sees(byTag(MenuSelector::SPRITE_TAG)), level == 3) << level;
    }
}

TEST(Corporation, LogosLineUpByTheWeeksScores) {
    GameDriver game({.player = veteran()});
    game.logIn();
    goToCity(game);
    const auto x = [&](int number) { return game.find(ratingOf(number))->x(); };
    game.server().service().edit([](server::World& world) {
        // The ladder counts from 1, so "corp3" is corporation 2 in the ranking below.
        server::addToLadderCounter(world, "corp3", "total_k", 2000);
        server::addToLadderCounter(world, "corp2", "total_k", 1000);
    });

    // The event alone does not fetch the scores again, so the logos keep their old order until the
    // forced update.
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_GAMELSTA);
    game.waitForServer();
    EXPECT_LT(x(1), x(3)) << "the cached scores still hold";

    MainCity::updateOmbCorpControl(true);
    game.waitForServer();
    EXPECT_LT(x(3), x(2));
    EXPECT_LT(x(2), x(1));
    // Each row holds the corporation, counted from 0, and then its score, with the best first.
    const Value ranking = zunMixins::SINGLETONS["xscores"];
    ASSERT_EQ(ranking.size(), 3U);
    EXPECT_EQ(ranking[0][0], 2);
    EXPECT_EQ(ranking[1][0], 1);
    EXPECT_EQ(ranking[2][0], 0);
    EXPECT_GT(ranking[0][1].toNumber(), ranking[1][1].toNumber());
}

}  // namespace
}  // namespace apsis
