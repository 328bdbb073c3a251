/*
 * Plays story talks through the whole game: it logs a player in, opens or awaits a talk, taps
 * through it and then checks the screen, the stored progress and the loaded textures. The story
 * position comes either from a new player or from a list of talks already read, so the next unread
 * talk decides what each scenario meets. Some scenarios amend the table of talks or replace a
 * server answer to reach cases that the stock story lacks. The steps depend on order: shutters
 * must be open before a talk is tapped, and they must open again before it is read.
 */
#include "assets/asset_man.h"
#include "base/text.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "data/game_db.h"
#include "game/shop/magaz.h"
#include "game/story/player/backlog.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/story/reader.h"
#include "support/temp_folder.h"
#include "ui/dialog_util.h"

namespace apsis {
namespace {

// Both buttons are placed from the right edge of a screen 1366 wide, which gives x 1271 and x
// 1331.
constexpr Point kBacklogButton = {1366 - 95, 35};
constexpr Point kCloseButton = {1366 - 35, 35};

void tapUnreadTalk(GameDriver& game) {
    waitForOpenShutters(game);
    game.tap(byTag(ComixTOC::kUnreadButtonTag));
}

void openUnreadTalk(GameDriver& game) {
    game.logIn();
    tapUnreadTalk(game);
}

// A new player taps nothing to begin: the first talk comes up by itself after the login. The order
// of phrases below follows the script of the talk, so a change in the story text breaks the waits
// here.
void readFirstTalk(GameDriver& game) {
    game.logIn();
    game.waitFor(kTalk);
    EXPECT_TRUE(Shutters::isStvorkiActive());
    waitForTalk(game);
    game.picture("story_opening");

    readUntil(game, byTextPart("Пополнение!"));
    game.wait(300);
    // The filter is checked on the splash that waitFor returns, while the transition is still
    // running; the splash is gone shortly after.
    EXPECT_TRUE(game.waitFor(byPicture("splashes/airlock"))->filter());
    game.picture("story_transition", 0);
    game.waitUntilGone(byPicture("splashes/airlock"));
    EXPECT_TRUE(game.sees(byPicture("kira/joy")));
    readUntil(game, byTextPart("Третье самое лёгкое"));
    // The new mood must replace the old picture, not lie beside it, while an earlier phrase is
    // still on screen next to the new one.
    EXPECT_TRUE(game.sees(byPicture("kira/calm")) && !game.sees(byPicture("kira/joy")));
    EXPECT_TRUE(game.sees(byTextPart("Правил у нас три")));
    game.picture("story_bubbles");

    // Here the pointer is held down instead of tapped, and the talk must move on to the awaited
    // phrase by itself within 2700 ms. The release has to follow, or the later taps would start
    // with the pointer still pressed.
    game.moveTo(kEmptySpot);
    game.platform().input().press();
    game.waitFor(byTextPart("Три и один"), 2700);
    game.platform().input().release();
    game.picture("story_alarm");

    readToButtons(game);
    game.tapAt(kBacklogButton);
    // The phrase is looked for inside the backlog, because the same words could also be found in
    // the talk beneath it.
    game.waitFor(byTextPart("Пополнение!").inside(byTag(Backlog::kTag)));
    game.picture("story_backlog");
    // Escape closes just the backlog. The talk stays open, and its choice is tapped next.
    game.pressKey(Key::kEscape);
    game.waitUntilGone(byTag(Backlog::kTag));

    game.picture("story_choice");
    game.tap(byText("Летим туда!"));
    game.waitFor(byTextPart("Пять минут на станции"));
    readToButtons(game);
    game.picture("story_end", 1000);
    game.tap(byText("К полётам!"));
    game.waitFor(byTag(GameTutorial::SPRITE_TAG));
    EXPECT_FALSE(game.sees(kTalk));
    // The save arrives after the talk has left the screen. Without this wait the process could end
    // first, and the second run would find nothing stored.
    game.waitUntil("the talk is saved",
                   [&] { return game.storedPlayer().props["quest_comix2"].size() == 1; });
}

// Two games share one storage folder and one server database. The first runs in a process of its
// own, so what the second knows about the talk must come from that storage and not from static
// state left in memory.
TEST(Story, ANewPlayerReadsTheFirstTalkAndItIsRemembered) {
    const TempFolder home;
    GameOptions options{.storage_folder = home.path()};
    options.server.database = home / "server.db";
    playInOwnProcess([&] {
        GameDriver game(options);
        readFirstTalk(game);
    });

    options.tutorials = false;
    GameDriver game(options);
    game.logIn();
    // Time for a talk to open by itself, as it did for the new player. None may, since the first
    // one is read.
    game.wait(3000);
    EXPECT_FALSE(game.sees(kTalk));
    EXPECT_EQ(ComixTOC::storylineUserVars()["plan"], Value("bold"));

    game.tapAt(game.findAll(byPicture("ugbt_play")).at(0)->boundsIn(nullptr).center());
    waitForTalk(game);
    readToButtons(game);
    // When a read talk is opened again, its two choices differ in opacity: the first is faded to
    // 0.7 and the second is drawn in full.
    EXPECT_EQ(footerButtons(game).at(0)->alpha(), 0.7);
    EXPECT_EQ(footerButtons(game).at(1)->alpha(), 1);
}

TEST(Story, AFinishedTalkChainsToTheNextAndASkippedOneReturns) {
    // Tells whether a texture is held in memory right now, which shows what is dropped and what is
    // kept between talks.
    const auto isLoaded = [](const char* url) { return static_cast<bool>(zunAssetMan::assetTexture(url)); };
    GameDriver game({.player = readerOf({"c1_1"})});
    game.logIn();
    std::vector<std::string> hits;
    // Set after the login, so records sent earlier are not collected. The hook keeps a reference
    // to the local list and has to be cleared before that list goes away, which the last line of
    // the test does.
    zunMixins::STAT_HIT = [&hits](const StatHitRecord& hit) {
        if (hit.page.starts_with("comix/") && !contains(hit.page, "/tip")) hits.push_back(hit.page);
    };
    tapUnreadTalk(game);
    game.picture("story_shutters", 1500);
    waitForTalk(game);
    // The end record carries the minutes spent reading. With 61 seconds waited here the first talk
    // ends as min001, while the second, closed within a minute, is recorded as min000.
    game.wait(61'000);
    readToButtons(game);
    game.tap(byText("Давай к делу"));
    readToButtons(game);
    game.tap(byText("В архив"));

    // The next talk opens without a tap. Waiting for the old one to go first keeps waitForTalk
    // from matching the talk that has just ended.
    game.waitUntilGone(kTalk);
    waitForTalk(game);
    // The finished talk's background is dropped at the change, but the body picture stays loaded
    // for the next talk.
    EXPECT_FALSE(isLoaded("/story/places/hangar.jpg"));
    EXPECT_TRUE(isLoaded("/story/kira/body.png"));
    readUntil(game, byText("Журнал буксира № 7"));
    for (int lines = 0; lines < 4; ++lines) game.pressKey(Key::kSpace);
    game.picture("story_page");
    game.tapAt(kBacklogButton);
    for (const char* line : {"06:10. Буксирую", "07:09. Держу.", "Бортовой журнал буксира"})
        EXPECT_TRUE(game.waitFor(byTextPart(line).inside(byTag(Backlog::kTag)))->isShown()) << line;
    game.picture("story_page_backlog");
    game.pressKey(Key::kEscape);
    game.waitUntilGone(byTag(Backlog::kTag));
    readUntil(game, byText(_l("LABEL.COMIX.SCROLLPANEL")));
    game.picture("story_scene", 1500);

    readToButtons(game);
    game.tap(byText("Где прочитать?"));
    // The test learns which address the link opened from the game's warnings.
    EXPECT_THAT(game.warnings(),
                testing::Contains(testing::HasSubstr(settings().address("/story/apsis.html"))));
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "comix_custw"), 1);

    game.tapAt(kCloseButton);
    game.waitFor(byTag(ComixTOC::kUnreadButtonTag));
    game.wait(3000);
    // Three seconds later nothing has reopened, and the picture that outlived the change of talks
    // is released too.
    EXPECT_FALSE(game.sees(kTalk) || Shutters::isStvorkiActive() || isLoaded("/story/kira/body.png"));
    // Only a talk read to its end gets a record. The second was closed midway, so it stays unread
    // and its button is back on the screen.
    EXPECT_FALSE(ComixTOC::storylineTalkIsRead("c1_5").isNil());
    EXPECT_TRUE(ComixTOC::storylineTalkIsRead("c1_7").isNil());
    EXPECT_THAT(hits, testing::ElementsAre("comix/c1_5_begin", "comix/c1_5_end/min001", "comix/c1_7_begin",
                                           "comix/c1_7_skip/min000"));
    zunMixins::STAT_HIT = nullptr;
}

TEST(Story, ATalkWaitsForABatchThatIsRunning) {
    GameDriver game({.player = readerOf({"c1_1"})});
    HeadlessHttp::Reply reply;
    // The handler answers nothing. It stores the reply object, and the request stays open until
    // the test calls it.
    game.platform().http().routeDeferred(
        "http://slow/", [&](const HttpRequest&, HeadlessHttp::Reply later) { reply = later; });
    openUnreadTalk(game);
    // A batch with one asset whose request is held open cannot finish, so the talk tapped before
    // it has to wait for as long as the test likes.
    zunAssetMan::preloadPrepare({});
    zunAssetMan::preloadEnqAsset("http://slow/a.json");
    zunAssetMan::preloadStart();
    game.wait(3000);
    EXPECT_FALSE(game.sees(kTalk));

    // The answer completes the batch, and this alone lets the waiting talk open.
    reply({.body = "{}"});
    waitForTalk(game);
    EXPECT_FALSE(ComixTOC::isScreenplayPreloading());
}

// A menu opened while the shutters close would lie above the talk, dead to taps under the talk's lock, with
// its dim over the talk: the talk closes it.
TEST(Story, ATalkClosesAMenuThatWouldLieAboveIt) {
    GameDriver game({.player = readerOf({"c1_1"})});
    game.logIn();
    waitForOpenShutters(game);
    game.tap(byTag(ComixTOC::kUnreadButtonTag));
    // There is no wait between the two taps, because the menu must be opened before the closing
    // shutters have covered the room.
    game.tap(byText(_l("LABEL.INVENTORY")));
    game.waitFor(byTag(Magaz::SPRITE_TAG));
    waitForTalk(game);
    EXPECT_FALSE(game.sees(byTag(Magaz::SPRITE_TAG)));
    readToButtons(game);
}

TEST(Story, ATalkThatIsNotReadyGivesANoticeInstead) {
    // With these talks read, the next one in the table has no content yet, so the tap brings a
    // notice where a talk would open.
    GameDriver game({.player = readerOf({"c1_1", "c1_5", "c1_7", "c2_1", "c2_2a", "c2_3", "c2_4"})});
    openUnreadTalk(game);
    game.waitFor(byTextPart("в следующих выпусках").inside(byTag(GameTutorial::SPRITE_TAG)));
    game.picture("story_not_ready");
    game.wait(3000);
    EXPECT_FALSE(game.sees(kTalk) || Shutters::isStvorkiActive());
}

TEST(Story, ANoticesLinkOpensItsPageAndClosesTheNotice) {
    GameDriver game({.player = readerOf({"c1_1"})});
    // With c1_1 read, "soon" is the next entry. It has a message instead of a script, and its
    // url_def pairs the button's label with the address to open.
    amendStory(game, R"({"story_toc": [{"talk": "c1_1"},
        {"talk": "soon", "tbd_message": {"text_def": "Скоро", "url_def": ["Новости", "/group.html"]}}]})");
    openUnreadTalk(game);
    game.tap(byText("Новости"));
    game.waitUntilGone(byTag(GameTutorial::SPRITE_TAG));
    EXPECT_THAT(game.warnings(), testing::Contains(testing::HasSubstr(settings().address("/group.html"))));
}

TEST(Story, AScriptBeforeATalkCanNameAnother) {
    GameDriver game({.player = readerOf({"c1_1"})});
    // The script of "door" runs before the talk and changes the id to "room", which takes its
    // phrases from the file c1_5. The progress therefore ends as "(room)(c1_1)", newest first,
    // with no trace of "door".
    amendStory(game, R"json({"story_toc": [{"talk": "c1_1"},
        {"talk": "door", "tavi_before": "_vm_setCoreAttr('_screenplay_id', 'room');"},
        {"talk": "room", "file": "c1_5"}]})json");
    openUnreadTalk(game);
    waitForTalk(game);
    readOnAndTap(game, "Давай к делу");
    readOnAndTap(game, "В архив");
    game.waitUntilGone(kTalk);
    EXPECT_EQ(ComixTOC::storylineTalksVars()["readids"], "(room)(c1_1)");
}

// One way for a talk's file to fail: the status and body that the server answers with, and the id
// of the text the player should then see. The name becomes the suffix of the test's name.
struct BrokenTalk {
    const char* name;
    int status;
    const char* body;
    const char* error;
};

using BrokenStory = testing::TestWithParam<BrokenTalk>;

TEST_P(BrokenStory, ShowsTheErrorAndKeepsTheProgress) {
    GameDriver game({.player = readerOf({"c1_1"})});
    for (const char* warning : {"FATAL", "Exception: ", "showFatalError", "c1_5"}) game.allowWarning(warning);
    game.platform().http().route(settings().address("/story/c1_5.json"), [](const HttpRequest&) {
        return HttpResponse::answer(GetParam().status, GetParam().body);
    });
    openUnreadTalk(game);
    // Noted before the error is awaited, as the state that must still stand ten seconds later,
    // when a late save would have shown itself.
    const Value read_before = game.storedPlayer().props["quest_comix2"];

    game.waitFor(byTextPart(_l(GetParam().error)));
    game.wait(10'000);
    EXPECT_EQ(game.storedPlayer().props["quest_comix2"], read_before);
    EXPECT_TRUE(ComixTOC::storylineTalkIsRead("c1_5").isNil());
}

// The first three bodies do not yield a list of phrases, so the chapter itself is refused. The
// others are valid lists with a phrase or script that fails. GreedyScript doubles its string to
// 1,048,576 characters (2 to the power 20, the first size not below a million) and then stores
// copies without end, so it stops only when a limit stops it.
constexpr BrokenTalk kBrokenTalks[] = {
    {"Missing", 404, "", "ERROR.CHAPTER_ERROR"},
    {"NotJson", 200, "[{", "ERROR.CHAPTER_ERROR"},
    {"NotAList", 200, R"({"text": "a"})", "ERROR.CHAPTER_ERROR"},
    {"BadPhrase", 200, R"([{"text": "a", "text_dir": "up"}])", "ERROR.SCRIPT_ERROR"},
    {"BadScript", 200, R"([{"text": "a", "tavi": "x = ;"}])", "ERROR.SCRIPT_ERROR"},
    {"GreedyScript", 200,
     R"([{"text": "a", "tavi": "s = 'x'; while (s.length < 1000000) { s += s; }; a = []; while (true) { a.push(s + ''); };"}])",
     "ERROR.SCRIPT_ERROR"},
};

// Test names must be unique and made of letters, digits or underscores, which limits what the name
// field may hold.
INSTANTIATE_TEST_SUITE_P(Talks, BrokenStory, testing::ValuesIn(kBrokenTalks),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace apsis
