// The tips that a young pilot is given, one at a time, on coming back from the map.
#include <gmock/gmock.h>

#include "core/i18n.h"
#include "game/widgets/game_tutorial.h"
#include "support/city_steps.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

// Tips appear letter by letter, so each picture is taken after this wait, when the words have had
// time to come out in full.
constexpr double kTypingMs = 4000;

TEST(CityTips, ShowTheirBlocksAndLeadToTheHangar) {
    GameDriver game({.player = veteran()});
    game.logIn();
    goToCity(game);
    const Query next = byText(_l("LABEL.TUTORIAL.NEXT"));
    const auto show = [](const char* id) { GameTutorial::showInfoById(id); };
    // Waits until the tip has gone as well as come, so the next show or read cannot mistake the
    // old page for the new one.
    const auto read = [&](const char* words, const char* picture) {
        game.waitFor(byTextPart(words));
        game.wait(kTypingMs);
        game.picture(picture);
        game.tap(next);
        game.waitUntilGone(byTextPart(words));
    };

    show("TUTORIAL.STEPSA_4");
    read("Не забывай", "tip_building_site");
    // No second show is needed: the button on the building tip leads here by itself.
    read("«Посылка»", "tip_supplies");
    show("TUTORIAL.STEPSA_5");
    read("рейтинг недели", "tip_rating");
    show("TUTORIAL.STEPSA_6");
    game.tap(byText("Правила боя"));
    game.wait(kTypingMs);
    EXPECT_THAT(game.platform().system().opened_addresses,
                ElementsAre(MatchesRegex("http://127.0.0.1:[0-9]+/help/battle-turns.html")));
    // Following the link to the rules must leave the tip open, since it is read and closed here
    // afterwards.
    read("кружат другие пилоты", "tip_duels");
    show("TUTORIAL.STEPSA_3");
    read("запас зарядов", "tip_capsules");

    game.waitFor(byText("Нажми «В ангар»"));
    game.wait(kTypingMs);
    game.picture("tip_hangar");
    // The chain ends on a page without the next button; the way on is the hangar's own button.
    EXPECT_FALSE(game.sees(next));
    game.tap(byTag("zmod_bt"));
    waitForRoom(game, Constants::UISTATE_MAINZMOD);
    EXPECT_FALSE(game.sees(byTextPart("Снаряжают капсулу")));
}

}  // namespace
}  // namespace apsis
