/*
 * Checks that the gallery loads its sheets one at a time and only when shown, and that a picture
 * opened in full covers the screen until Escape. Both tests reach the gallery from the station.
 * The helper that turns a sheet first waits for loadingInProgress to reach zero, since a tap
 * during loading is ignored.
 */
#include <gmock/gmock.h>

#include "game/station/vntrof_room.h"
#include "station_steps.h"

namespace apsis {
namespace {

void openGallery(GameDriver& game) {
    enterStation(game);
    game.tap(byText(_l("LABEL.STORYLINE.TROF")));
    game.waitForScreen(Constants::UISTATE_VNTROF);
}

void turnPage(GameDriver& game, const std::string& button) {
    game.waitUntil("the page has loaded", [] { return UISprite::loadingInProgress == 0; });
    game.tap(byPicture(button));
    game.wait(500);
}

TEST(Gallery, PagesLoadOnlyWhenShownAndOneAtATime) {
    GameDriver game({.player = veteran()});
    // Fourteen pictures make three sheets. The cabin is seventh, so the first sheet must not
    // request it. Only cg_parting lacks the exclamation mark.
    amendStory(game, R"({"arts_bg": ["!bg_orbit", "!bg_bridge", "!bg_hangar", "!bg_archive", "!bg_council",
        "!bg_garden", "!bg_cabin", "!bg_belt", "!bg_cryo", "cg_parting", "!cg_chart", "!cg_comeback", "!cg_haul",
        "!cg_reunion"]})");
    openGallery(game);
    game.picture("gallery");
    EXPECT_TRUE(game.sees(byText("Лист 1 из 3")));
    for (const server::Request& request : game.server().requests())
        EXPECT_THAT(request.target, testing::Not(testing::HasSubstr("cabin")));

    game.platform().http().latency_ms = 3000;
    turnPage(game, "page_next");
    // Tapped directly, because turnPage() would first wait out the slow load that this tap has to
    // hit.
    game.tap(byPicture("page_next"));
    game.wait(500);
    EXPECT_TRUE(game.sees(byText("Лист 2 из 3"))) << "the second tap came while the page was loading";
    EXPECT_EQ(game.findAll(byPicture("amust_error")).size(), 1U);

    for (int i = 0; i < 2; ++i) {
        // The first pass reaches the last sheet, and the second checks that it does not wrap
        // round.
        turnPage(game, "page_next");
        EXPECT_TRUE(game.sees(byText("Лист 3 из 3")));
    }
}

TEST(Gallery, APictureOpensOverEverythingUntilEscape) {
    GameDriver game({.player = veteran()});
    openGallery(game);
    game.tap(byText(_l("LABEL.STORYLINE.TROF_CREDS")));
    game.picture("gallery_heroes");
    game.tap(byPicture("cards/tim.jpg"));
    const Query view = byTag(VntrofRoom::kFullViewTag);
    game.waitFor(view);
    game.picture("gallery_full_screen");

    // Tapping by coordinates sends the tap to whatever lies on top, here the open picture.
    const Rect back = game.find(byTag("buildst_closebt"))->boundsIn(nullptr);
    game.tapAt(back.center());
    game.wait(500);
    EXPECT_TRUE(game.sees(view));

    game.pressKey(Key::kEscape);
    game.waitUntilGone(view);
    game.wait(500);
    game.pressKey(Key::kEscape);
    game.waitForScreen(Constants::UISTATE_MAINSTATION);
}

}  // namespace
}  // namespace apsis
