/*
 * Opens the sector map from the city's play button and checks what it shows, what it refuses and
 * what it leaves behind. Control figures and location rules are written to the server before the
 * login, and the tests then read them back as marks, locks and refusal texts. Closing the map must
 * return the city's buttons to their places and may show a learner a tip.
 */
#include <gmock/gmock.h>

#include "audio/host_specials.h"
#include "core/i18n.h"
#include "data/game_db.h"
#include "game/widgets/game_tutorial.h"
#include "server/api/ladders.h"
#include "support/city_steps.h"

namespace apsis {
namespace {

const Query kMap = byTag(MainCity::MAPSPRITE_TAG);
const Query kPlayButton = byTag(MainCity::kPlayButtonTag);
const Query kLookup = byTag(MainCity::BTLLOOK_SPRITE_TAG);

// The lock is searched inside one location's button, since several locations can be locked at
// once.
Query lockOn(int location) {
    return byPicture("ugbt_stop").inside(locationButton(location));
}

TEST(SectorMap, ShowsWhoControlsEachLocationAndPutsTheCityBack) {
    GameDriver game({.player = veteran({.items = {"204"}})});
    game.server().service().edit([](server::World& world) {
        // Corporations are numbered from 1 in the ladder keys and from 0 in
        // last_corpcontrol_perloc: corp_2 leading location 0 is read back as 1, and corp_3 at
        // location 1 as 2.
        server::addToLadderCounter(world, "claddr_locations", "corp_2_loc_0", 120);
        server::addToLadderCounter(world, "claddr_locations", "corp_3_loc_1", 85);
    });
    game.logIn();
    goToCity(game);
    game.wait(2000);
    const Ref<Node> building_button = game.find(byPicture("nbgbt_builds"));
    // Taken before the map opens, so the final comparison shows that the city's controls return
    // exactly.
    const Point home = building_button->localToGlobal();

    game.tap(kPlayButton);
    game.picture("city_map", 3000);
    EXPECT_EQ(MainCity::last_corpcontrol_perloc.at(0), 1);
    EXPECT_EQ(MainCity::last_corpcontrol_perloc.at(1), 2);
    EXPECT_FALSE(game.sees(locationButton(4)));
    EXPECT_FALSE(game.sees(kPlayButton));

    // Location 3 is locked for the starting capsule and opens once 204 is chosen, with the map
    // still up.
    EXPECT_TRUE(game.sees(lockOn(3)));
    game.tap(byPicture(TArtikul::getArtikulById(204)->icon_url));
    game.waitUntilGone(lockOn(3));

    game.tap(byText(_l("LABEL.RETURN_HOME")));
    game.waitFor(kPlayButton);
    game.wait(500);
    EXPECT_FALSE(game.sees(kMap));
    EXPECT_EQ(building_button->localToGlobal(), home);
}

TEST(SectorMap, RefusesALockedLocationWithItsReason) {
    GameDriver game({.player = veteran({.level = 4})});
    // Works on a deep copy, so the service sees the three changes together when the setting is
    // written back.
    const Value locations = game.server().service().config()["__rt_zarvo_locs"].deepCopy();
    locations[0].set("tbd", 3);
    locations[1].set("clan_top_owner", 99);
    locations.set(2, nullptr);
    game.server().service().config().set("__rt_zarvo_locs", locations);
    game.logIn();
    zunHostSpecials::enableGraphS(zunHostSpecials::HSOPT_STATE_40);
    goToCity(game);

    // The first three refusals come from the edited rules, a null entry meaning a closed sector.
    // The other two come from the player: the capsule's class at location 3, and level 4 where
    // location 5 demands 5.
    const std::pair<int, const char*> refusals[] = {{0, "Модуль подготавливается"},
                                                    {1, "не владеет ни одна артель"},
                                                    {2, "Сектор закрыт"},
                                                    {3, "капсулы II класса."},
                                                    {5, "5-й уровень"}};
    for (const auto& [location, reason] : refusals) {
        tapLocation(game, location);
        game.waitFor(byTextPart(reason).inside(byTag("dtag_secondary")));
        if (location == 3) game.picture("city_map_refusal");
        game.tap(byText(_l("OK")));
        game.waitUntilGone(byTag("dtag_secondary"));
        // A refusal must end there, without a lookup behind the closed message.
        EXPECT_FALSE(game.sees(kLookup));
    }
}

TEST(SectorMap, ShowsALearnerOneTipWhenItCloses) {
    GameDriver game({.player = veteran({.props = Value::record({{"battles", 4}})}), .tutorials = true});
    game.logIn();
    goToCity(game);
    game.tap(kPlayButton);
    game.waitFor(byTextPart("карта секторов"));
    GameTutorial::cancelAllTutors();

    game.tap(byText(_l("LABEL.RETURN_HOME")));
    game.waitFor(byTextPart("запас зарядов"));
    GameTutorial::cancelAllTutors();

    game.tap(kPlayButton);
    game.tap(byText(_l("LABEL.RETURN_HOME")));
    // Three seconds without a tip show that the second closing stays silent.
    game.wait(3000);
    EXPECT_FALSE(GameTutorial::isTutorialActive());
}

}  // namespace
}  // namespace apsis
