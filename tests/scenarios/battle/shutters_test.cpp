/*
 * Exercises the shutters, the nicks made up for bots and the gradient transition from the
 * logged-in game, without playing a battle. Shutters and transitions keep static state, read here
 * through isStvorkiActive and isStateTranGrad, so calls that overlap are the main concern. A
 * second call arrives while the first is still running, and the tests check that one result is
 * left and nothing remains on the screen.
 */
#include <gmock/gmock.h>

#include "audio/host_specials.h"
#include "base/text.h"
#include "core/i18n.h"
#include "display/container_tags.h"
#include "scenarios/battle/battle_steps.h"
#include "ui/html_label.h"

namespace apsis {
namespace {

TEST(Shutters, ClosingThemTwiceLeavesOnePairThatTakesEveryTap) {
    GameDriver game({.player = veteran()});
    game.logIn();
    waitForOpenShutters(game);
    // Taken while the button can still be seen and reached, since the shutters will cover it.
    const Point exit = game.waitFor(byTag(StationRoom::kExitButtonTag))->boundsIn(nullptr).center();

    MainBattle::closeShutters(false, {.text_left = UIHtmlLabel::create("прежний", 200)});
    const Ref<UISprite> newer =
        MainBattle::closeShutters(true, {.text_right = UIHtmlLabel::create("новый", 200)});
    EXPECT_EQ(ContainerTags::getContainer(MainBattle::STVORKI_TAG), newer);
    EXPECT_TRUE(newer->contains(ContainerTags::getContainer(MainBattle::STVORKIHI_TAG).get()));
    game.wait(1500);
    EXPECT_FALSE(game.sees(byText("прежний")));
    EXPECT_TRUE(game.sees(byText("новый")));
    game.tapAt(exit);
    game.wait(2000);
    // The exit leads to the city, so the city on stage would mean that the tap had passed through
    // the shutters.
    EXPECT_FALSE(MainCity::onStage());

    MainBattle::openShutters();
    game.wait(600);
    // Comes while the shutters are still opening and must not start the movement again: 200 later
    // they are gone.
    MainBattle::openShutters();
    EXPECT_TRUE(MainBattle::isStvorkiActive());
    game.wait(200);
    EXPECT_FALSE(MainBattle::isStvorkiActive());
    EXPECT_FALSE(game.sees(byText("новый")));
}

// The hash of "cdo" and U+8054 is -2147483648: the name is the one at 2^31 modulo the number of names.
TEST(BotNick, IsTheSameForAnIdAndPicksByTheHashsMagnitude) {
    GameDriver game({.player = veteran()});
    game.logIn();
    const std::vector<std::string> names = split(_("RANDOM.BOTNAMES"), "|");
    const std::string nick = MainBattle::getBotWarNick("cdo\u8054");
    // Cut at the last hyphen, which separates the name from the suffix.
    EXPECT_EQ(nick.substr(0, nick.rfind('-')), names[2147483648U % names.size()]);
    for (const char* id : {"cdo\u8054", "bot#1", "#bot#42", "Кира"}) {
        const std::string nick = MainBattle::getBotWarNick(id);
        EXPECT_EQ(MainBattle::getBotWarNick(id), nick);
        EXPECT_THAT(nick.substr(nick.rfind('-')),
                    testing::MatchesRegex("-([a-t][1-9][0-9]|[1-9][0-9][a-t]?)"))
            << id;
    }
}

TEST(GradientTransition, TheCoverLeavesEvenWhenAnotherTransitionCutsIn) {
    GameDriver game({.player = veteran()});
    game.logIn();
    waitForOpenShutters(game);
    const Ref<UISprite> alerts = zunStateMan::overlayLayer("alerts");
    const Query cover = byPicture("space_bg").inside(byNode(alerts));

    zunStateMan::startTransition(Constants::UISTATE_MAINCITY, {.grad_animated = true});
    game.picture("battle_gradient_wipe", 250);
    EXPECT_TRUE(game.sees(cover));
    EXPECT_TRUE(MainBattle::isStateTranGrad());
    EXPECT_FALSE(MainCity::onStage());

    // Cuts in while the cover is still up. The interrupted transition must take its cover and its
    // flag away all the same.
    zunStateMan::startTransition(Constants::UISTATE_BFEDITOR);
    game.wait(1000);
    EXPECT_FALSE(game.sees(cover));
    EXPECT_FALSE(MainBattle::isStateTranGrad());

    // With this option on, the wipe is skipped: no cover appears and the city has to be there
    // almost at once.
    zunHostSpecials::enableGraphS(zunHostSpecials::HSOPT_STATE_70);
    zunStateMan::startTransition(Constants::UISTATE_MAINCITY, {.grad_animated = true});
    EXPECT_FALSE(game.sees(cover));
    game.waitForScreen(Constants::UISTATE_MAINCITY, 200);
}

}  // namespace
}  // namespace apsis
