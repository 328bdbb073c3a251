/*
 * Walks from the city into rooms, dialogs and another player's home, and checks that each way back
 * ends where it should. The Navigation fixture logs in and stands in the city before a test
 * starts. Rooms are recognised by their state, dialogs by the lock they put on the city's input.
 */
#include <gmock/gmock.h>

#include "core/i18n.h"
#include "data/game_db.h"
#include "game/rooms/buildst_room.h"
#include "game/social/u_friends.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/social/peer.h"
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

    // A modal dialog locks the city under it, so one question serves for different dialogs without
    // knowing their contents.
    bool isCityCovered() { return UIDialogUtil::modalityIsLocked(MainCity::onStage()); }

    GameDriver game{
        {.player = veteran({.items = {"2x100"}, .props = Value::record({{"bld_prizes_wins", 1}})})}};
};

TEST_F(Navigation, EveryRoomIsLeftTheWayItWasEntered) {
    struct Trip {
        Query button;
        const char* room;
        Query way_back;
    };
    const Query back = byText(_l("LABEL.RETURN_HOME"));
    const Trip trips[] = {
        {byTag("city_tostation"), Constants::UISTATE_MAINSTATION, byTag(StationRoom::kExitButtonTag)},
        {byTag(MainCity::kFittingButtonTag), Constants::UISTATE_MAINZMOD, back},
        {byTag("city_buildbt"), Constants::UISTATE_MAINBUILDST, byTag(BuildstRoom::kCloseButtonTag)},
        {byTag(UFriends::kMailButtonTag), Constants::UISTATE_MAINPOCHT, back},
    };
    for (const Trip& trip : trips) {
        // A weak reference does not keep the city alive. That it has expired in the next room
        // proves that the old city was released and not merely hidden.
        const Weak<MainCity> left = MainCity::onStage();
        game.tap(trip.button);
        waitForRoom(game, trip.room);
        EXPECT_TRUE(left.expired());
        game.tap(trip.way_back);
        waitForRoom(game, Constants::UISTATE_MAINCITY);
    }
}

TEST_F(Navigation, EveryButtonOfTheMapLeadsBackToTheMap) {
    const Query map = byTag(MainCity::MAPSPRITE_TAG);
    const Query back = byText(_l("LABEL.RETURN_HOME"));
    game.tap(byTag(MainCity::kPlayButtonTag));
    game.tap(byTag("uiUserQuestsBt"));
    game.tap(byText(_l("LABEL.DIALOG_CLOSE")));
    game.waitUntilGone(byTag(GameTutorial::SPRITE_TAG));
    game.tap(byPicture("defbt_arena"));
    game.waitFor(byText(_l("BUTTON.MAIN_TOTALIZATORBOJ.CHOICE1")));
    // Gives the dialog a second to settle before Escape is pressed.
    game.wait(1000);
    game.pressKey(Key::kEscape);
    game.waitUntil("the tournament's dialog closes", [&] { return !isCityCovered(); });
    game.tap(byTag("buildst_artel"));
    waitForRoom(game, Constants::UISTATE_MAINARTEL);
    // From the room the first step back leads to the map, and the second closes the map.
    game.tap(back);
    game.waitFor(map);
    game.tap(back);
    game.waitUntilGone(map);
}

TEST_F(Navigation, AVisitToAnotherPlayerEndsInTheOwnCity) {
    openChat(game);
    tapRow(game, byText(MenuChat::getUser(MenuChat::userKeyOf("pilot01"))["nick"].text()));
    game.tap(byText(_l("LABEL.CHATACTION_VISIT")));
    waitForRoom(game, Constants::UISTATE_MAINBUILDST);
    // The room on stage must be the visited player's, not the player's own of the same kind.
    EXPECT_EQ(BuildstRoom::onStage()->currentUser->ref_nick, "pilot01");
    game.tap(byTag(BuildstRoom::kCloseButtonTag));
    waitForRoom(game, Constants::UISTATE_MAINCITY);
    // Leaving it must drop the visited player and end in the own city.
    EXPECT_TRUE(MainCity::onStage()->isUserHome);
}

TEST_F(Navigation, EveryDialogOpensAndCloses) {
    // The description in the wait's text names the button at fault when one of the three opens
    // nothing.
    for (const Query& button : {byText(_l("LABEL.INVENTORY")), byTag("city_magbt"), byTag("city_selkbt")}) {
        game.tap(button);
        game.waitUntil("a dialog opens from " + button.description, [&] { return isCityCovered(); });
        game.wait(1000);
        game.pressKey(Key::kEscape);
        game.waitUntil("it closes", [&] { return !isCityCovered(); });
    }
    // The corporation's picture is searched inside its weekly entry, as the same logo may appear
    // elsewhere.
    game.tap(byPicture("corplogo3").inside(byTag("week_corp3")));
    game.waitFor(byTextPart(_l("LABEL.CORPNAME3")));
}

}  // namespace
}  // namespace apsis
