/*
 * Drives the help dialog from its two entrances, the direct call with a page id and the info
 * button of a room, and recognises each page by a phrase from its text. The first scenarios use
 * the pages as the server has them; later ones take the server down or replace an answer to see
 * what is left on screen. Loading is asynchronous, so a call is followed by a wait before its page
 * is checked. The last scenario covers the feed entries, which share the class but not the dialog.
 */
#include "base/number.h"
#include "core/i18n.h"
#include "core/settings.h"
#include "game/widgets/game_wiki.h"
#include "scenarios/widgets/widget_scenario.h"
#include "support/city_steps.h"
#include "ui/area_scrollable.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

using Help = WidgetScenario;

const Query kHelp = byTag(GameWiki::WIKI_SPRITE_TAG);
// Restricted to the help, so a scroll area elsewhere on the screen does not match.
const Query kArea = Query{
    "the scroll area", [](Node& node) {
        return dynamic_cast<UIAreaScrollable*>(&node) != nullptr;
    }}.inside(kHelp);

TEST_F(Help, OpensAtAPageAndIsBrowsedByTabsWheelAndThumb) {
    GameWiki::ShowWikiHelp("station-factories");
    // This second call follows with no wait in between, and the page that shows is still the one
    // the first call asked for.
    GameWiki::ShowWikiHelp("welcome");
    game.waitFor(byTextPart("На стройке стоят здания"));
    game.picture("help_article");
    const Ref<UIAreaScrollable> area = game.find(kArea).as<UIAreaScrollable>();
    ASSERT_TRUE(area);
    game.turnWheel(-1);
    // One step of the wheel moves the content by 30.
    EXPECT_EQ(area->content_foreground->y(), -30);
    const Point thumb = area->scroll_pimpa->boundsIn(nullptr).center();
    game.drag(thumb, thumb + Point(0, 250));
    // A drag of 250 takes the thumb to its end, where the lower edge of the content meets the
    // lower edge of the box. The edge is cut to a whole number for the comparison.
    EXPECT_EQ(toInt(area->content_foreground->bounds().bottom()), area->hh());

    game.tap(byText("Почта").inside(kHelp));
    game.waitFor(byTextPart("шлют друг другу подарки"));
    game.tap(byText(_l("LABEL.WIKI.BACK")));
    game.tap(byText("С чего начать"));
    game.waitFor(byTextPart("Добро пожаловать на орбиту"));
    game.picture("help_index");
    game.tap(byText("Корпорации"));
    // This page lists the corporations and opens at the first one's text, so both a name from the
    // list and a phrase from the article are awaited.
    game.waitFor(byText("Азимут").inside(kHelp));
    game.waitFor(byTextPart("«Пирон» вырос").inside(kHelp));
    game.pressKey(Key::kEscape);
    game.wait(1000);
    EXPECT_FALSE(game.sees(kHelp));
}

// The same button picture leads to different pages: the welcome page in the city and the hangar's
// page in the hangar. The help is closed in between, since the room's buttons have to be reachable
// again.
TEST(HelpButton, OpensThePageOfTheRoom) {
    GameDriver game({.player = veteran({.level = 4})});
    game.logIn();
    goToCity(game);
    game.tap(byPicture("defbt_info"));
    game.waitFor(byTextPart("Добро пожаловать на орбиту").inside(kHelp));
    game.tap(byPicture("btmini_exit").inside(kHelp));
    game.waitUntilGone(kHelp);

    game.tap(byTag("zmod_bt"));
    game.waitForScreen(Constants::UISTATE_MAINZMOD);
    game.tap(byPicture("defbt_info"));
    game.waitFor(byTextPart("В ангаре").inside(kHelp));
    game.picture("help_of_room");
}

TEST_F(Help, HasAPageForEveryRoom) {
    // Each id is paired with words found on its page. The last id does not exist and falls back to
    // the welcome page.
    const std::pair<const char*, const char*> pages[] = {
        {"robocapsule-kchip", "В ангаре"},  {"robocapsule-upgrades", "Хороший механик"},
        {"Reserchcenter", "В мастерской"},  {"station-pochta", "По почте"},
        {"business-artel", "Артель — это"}, {"business-corp1", "«Пирон» вырос"},
        {"business-corp2", "«Азимут» осн"}, {"business-corp3", "«Верда» началась"},
        {"no such page", "на орбиту"},
    };
    for (const auto& [id, words] : pages) {
        // The help is not closed between rounds, so from the second call on an open dialog has to
        // turn to the new page.
        GameWiki::ShowWikiHelp(id);
        game.waitFor(byTextPart(words).inside(kHelp));
    }
}

TEST_F(Help, TriesAgainAfterAFailure) {
    game.allowWarning("ShowWikiHelp: cannot load");
    game.waitForServer();
    game.server().goDown();
    GameWiki::ShowWikiHelp();
    // Checked with no wait: the loading sign is up at once. It has to go within a second of the
    // failure, and no empty help may be left behind.
    EXPECT_TRUE(game.sees(byPicture("miniprl_bg")));
    game.waitUntilGone(byPicture("miniprl_bg"), 1000);
    game.server().comeBack();
    EXPECT_FALSE(game.sees(kHelp));
    // The failure must not be remembered; the same call now loads the page.
    GameWiki::ShowWikiHelp();
    game.waitFor(byTextPart("на орбиту").inside(kHelp));
}

TEST_F(Help, AsksOnceForAPageThatDoesNotParse) {
    game.allowWarning("ShowWikiHelp: no article");
    int requests = 0;
    game.platform().http().route(settings().address("/help/welcome.html"), [&](const HttpRequest&) {
        ++requests;
        // The answer succeeds but contains no article. Over three seconds it must not be asked for
        // again, and the help still opens.
        return HttpResponse{.body = "Under construction"};
    });
    GameWiki::ShowWikiHelp();
    game.wait(3000);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(game.sees(kHelp));
}

// A text lower than its box stands plain, at the article's width; the answer reopens a closed dialog.
TEST_F(Help, AShortTextStandsPlainAndItsAnswerOpensTheDialogAgain) {
    game.platform().http().route(settings().address("/help/welcome.html"), [](const HttpRequest&) {
        return HttpResponse{.body = "<article><div><p>Коротко.</p></div></article>"};
    });
    GameWiki::ShowWikiHelp();
    game.waitFor(kHelp);
    // The dialog is closed while the replaced answer is still on its way. The text can be found
    // below only if the arriving answer opens the dialog again.
    UIDialogUtil::closeContainerByTag(GameWiki::WIKI_SPRITE_TAG);
    const Ref<UISprite> text = game.waitFor(byText("Коротко.").inside(kHelp)).as<UISprite>();
    EXPECT_FALSE(game.sees(kArea));
    EXPECT_EQ(text->ww(), 480);
}

// In the first entry the run of spaces shrinks to one, the carriage return goes, and the two line
// breaks become a single newline. The second, 1000 characters long, is not drawn at all, and the
// callback gets an empty optional.
TEST_F(Help, DrawsAnEntryOfAFeed) {
    std::vector<std::optional<std::string>> entries;
    for (const std::string& entry : {std::string("Раз    два\r<br /><br />три"), std::string(1000, 'x')}) {
        // The list holds the same entry twice, so the result does not depend on which one is
        // picked.
        game.server().service().config().set("srv_feeds",
                                             Value::record({{"tips", Value::list({entry, entry})}}));
        GameWiki::loadRssItem("tips", [&](std::optional<std::string> drawn) { entries.push_back(drawn); });
        // The answer must arrive before the next round replaces the feed in the server's settings.
        game.wait(500);
    }
    EXPECT_THAT(entries, testing::ElementsAre("Раз два\nтри", std::nullopt));
}

}  // namespace
}  // namespace apsis
