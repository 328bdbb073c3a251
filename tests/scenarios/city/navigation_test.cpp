#include <gmock/gmock.h>

#include "core/i18n.h"
#include "data/game_db.h"
#include "support/city_steps.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

class Navigation : public testing::Test {
protected:
    Navigation() {
        game.logIn();
        goToCity(game);
    }

    bool isCityCovered() { return UIDialogUtil::modalityIsLocked(MainCity::onStage()); }

    GameDriver game{{.player = veteran({.items = {"2x100"}})}};
};

TEST_F(Navigation, EveryRoomIsLeftTheWayItWasEntered) {
    struct Trip {
        Query button;
        const char* room;
        Query way_back;
    };
    const Trip trips[] = {
        {byTag("city_tostation"), Constants::UISTATE_MAINSTATION, byTag(StationRoom::kExitButtonTag)},
        {byTag(MainCity::kFittingButtonTag), Constants::UISTATE_MAINZMOD, byText(_l("LABEL.RETURN_HOME"))},
    };
    for (const Trip& trip : trips) {
        const Weak<MainCity> left = MainCity::onStage();
        game.tap(trip.button);
        waitForRoom(game, trip.room);
        EXPECT_TRUE(left.expired());
        game.tap(trip.way_back);
        waitForRoom(game, Constants::UISTATE_MAINCITY);
    }
}

TEST_F(Navigation, EveryDialogOpensAndCloses) {
    for (const Query& button : {byText(_l("LABEL.INVENTORY")), byTag("city_magbt"), byTag("city_selkbt")}) {
        game.tap(button);
        game.waitUntil("a dialog opens from " + button.description, [&] { return isCityCovered(); });
        game.wait(1000);
        game.pressKey(Key::kEscape);
        game.waitUntil("it closes", [&] { return !isCityCovered(); });
    }
    game.tap(byPicture("corplogo3").inside(byTag("week_corp3")));
    game.waitFor(byTextPart(_l("LABEL.CORPNAME3")));
}

}  // namespace
}  // namespace apsis
