// The room itself: its chapter list, the pass, and the newcomer's way out.
#include <gmock/gmock.h>

#include "audio/host_specials.h"
#include "core/configs.h"
#include "core/mixins.h"
#include "game/widgets/game_tutorial.h"
#include "scene/filter.h"
#include "station_steps.h"

namespace apsis {
namespace {

const Query kExit = byTag(StationRoom::kExitButtonTag);
const Query kUnread = byTag(ComixTOC::kUnreadButtonTag);

// Waits six seconds before tapping, then until the words are gone, so that the next step cannot
// act on the old page.
void closeTutorialPage(GameDriver& game, const std::string& words) {
    game.waitFor(byTextPart(words));
    game.wait(6000);
    game.tap(byText(_l("LABEL.TUTORIAL.NEXT")));
    game.waitUntilGone(byTextPart(words));
}

TEST(Station, ThePassOpensTheSecondChapter) {
    GameDriver game({.player = readerOf({"c1_1", "c1_5"}, {.money_game = 400})});
    enterStation(game);
    EXPECT_FALSE(game.sees(byPicture("ugbt_stop"))) << "not while an earlier talk is unread";

    game.tap(kUnread);
    readOnAndTap(game, "Он её ждёт");
    readOnAndTap(game, "Дальше");
    game.waitFor(byText("Оформить"));
    game.picture("station_pass_offer", 1500);
    game.tap(byText(_l("CANCEL")));
    game.waitUntilGone(byText("Оформить"));
    // A closed chapter's title is masked letter by letter, with its number and spaces kept: "Три
    // флага" shows as three and five asterisks. The same title appears in full once the pass is
    // bought.
    EXPECT_TRUE(game.sees(byText("1. *** *****")));
    EXPECT_FALSE(game.sees(kUnread));
    game.picture("station_chapter_list");

    game.tap(byPicture("ugbt_stop"));
    game.tap(byText("Оформить"));
    game.waitFor(byText("1. Три флага"));
    EXPECT_TRUE(game.sees(kUnread));
    // The player began with 400, so the pass has cost 150. The cancelled offer took nothing.
    EXPECT_EQ(game.user().money_game, 250);
}

TEST(Station, ANewcomerWhoSkipsTheTalkLeavesThroughTheTutorial) {
    GameDriver game;
    game.logIn();
    game.waitFor(byTextPart("Станции строят"));
    waitForOpenShutters(game);
    game.tap(byPicture("btmini_exit"));
    game.waitFor(kExit);
    waitForOpenShutters(game);
    EXPECT_FALSE(game.sees(byText(_l("LABEL.INVENTORY"))));

    // The first tap on the exit brings a dialog that leads into the tutorial instead of the city.
    // The exit has to be tapped again after the first page to go on.
    game.tap(kExit);
    game.waitFor(byText(_l("TUTORIAL.STEPS_READREQ_AUTTUTOR")));
    game.picture("station_exit_lock");
    game.tap(byText(_l("OK")));
    game.picture("station_tutorial", 5000);
    closeTutorialPage(game, "Это наша станция");
    EXPECT_EQ(MainCity::BATTLE2AUTOSTART.value().queue, "noob");
    EXPECT_TRUE(StationRoom::onTutorialCanbeInited("tutor1")) << "it counts as started only in the city";

    game.tap(kExit);
    game.waitFor(byTextPart("Вот она, орбита"));
    game.picture("station_tutorial_comic", 6000);
    closeTutorialPage(game, "Вот она, орбита");
    game.picture("station_tutorial_city", 5000);
    closeTutorialPage(game, "Две капсулы");
    EXPECT_FALSE(StationRoom::onTutorialCanbeInited("tutor1"));

    zunStateMan::startTransition(Constants::UISTATE_MAINSTATION);
    // The unread button proves that the first talk is still waiting, so the quiet three seconds
    // after it mean something.
    game.waitFor(kUnread);
    game.wait(3000);
    EXPECT_FALSE(GameComix_v2::isScreenPlayActive()) << "the first talk starts by itself once a run";
}

TEST(Station, TheShuttersOpenWhenTheFirstTalkCannotStart) {
    GameDriver game({.player = readerOf({})});
    // The player has read nothing, and this contents list offers only c1_5, so there is no usual
    // first talk to start. The amendment has to be laid before the login.
    amendStory(game, R"({"story_toc": [{"talk": "c1_5", "name": "Другая"}], "intro_msg": "Вступление"})");
    game.logIn();
    EXPECT_EQ(zunHostSpecials::getActiveMusic().url, "");
    closeTutorialPage(game, "Вступление");
    waitForOpenShutters(game);
    EXPECT_NE(zunHostSpecials::getActiveMusic().url, "") << "the lobby music plays in place of the talk";
    goToCity(game);
}

TEST(Station, AVisitorSeesOnlyTheWayOut) {
    GameDriver game({.player = veteran()});
    enterStation(game);
    // The button must be there first, or waiting for it to go would prove nothing about the visit.
    ASSERT_TRUE(game.sees(kUnread));
    TUser* host = TUser::reestrGetOrCreate("pilot01");
    host->ref_nick = "pilot01";
    // The station is already the current screen, so the last argument is true to enter it again,
    // this time with the host as its user.
    zunStateMan::startTransition(Constants::UISTATE_MAINSTATION, {.user = host}, true);
    game.waitUntilGone(kUnread);
    game.waitFor(kExit);
    EXPECT_FALSE(game.sees(byText(_l("LABEL.STORYLINE.TROF"))));
    EXPECT_FALSE(game.sees(byText(_l("LABEL.INVENTORY"))));
}

TEST(Station, AKioskHasNoWayOutAndNoTutorial) {
    GameDriver game({.player = veteran(), .working_folder = "/games/apsis-vmm"});
    enterStation(game);
    EXPECT_TRUE(game.sees(kUnread));
    EXPECT_FALSE(game.sees(kExit));
    EXPECT_FALSE(game.sees(byText(_l("LABEL.INVENTORY"))));

    // Erasing the mark of the finished tutorial leaves the kiosk mode as the reason for the
    // refusal. Clearing IS_KIOSKMODE then turns the same question to true.
    ComixTOC::storylineUserVars().erase("tutr_done_tutor1");
    EXPECT_FALSE(StationRoom::onTutorialCanbeInited("tutor1"));
    zunConfigs::IS_KIOSKMODE = 0;
    EXPECT_TRUE(StationRoom::onTutorialCanbeInited("tutor1"));
}

TEST(Station, TheEditorsButtonNeedsItsSwitch) {
    GameDriver game({.player = veteran()});
    enterStation(game);
    const Query editor = byText(_l("LABEL.EDITOR.BFE"));
    EXPECT_FALSE(game.sees(editor));

    zunMixins::SINGLETONS.set("_editor_enab", 1);
    // The switch is looked at when the room is entered, hence the second entry before the button
    // is tapped.
    zunStateMan::startTransition(Constants::UISTATE_MAINSTATION, {}, true);
    game.tap(editor);
    game.waitForScreen(Constants::UISTATE_BFEDITOR);
}

TEST(Station, TheCitysWayHereFlickersWhileATalkWaits) {
    GameDriver game({.player = readerOf({"c1_1", "c1_5"})});
    enterStation(game);
    goToCity(game);
    const Ref<UISprite> entrance = game.waitFor(byTag(StationRoom::kEntranceTag)).as<UISprite>();
    // One frame is not enough to judge by, as a flickering entrance can look plain at that moment.
    // Twenty frames are sampled after an update, and one with a colour matrix other than the
    // default counts as lit.
    const auto flickers = [&] {
        game.wait(10'000);
        StationRoom::updateStorylineBt();
        bool was_lit = false;
        for (int frame = 0; frame < 20; ++frame) {
            game.tick();
            was_lit = was_lit || (entrance->filter() && *entrance->filter()->colorMatrix() != ColorMatrix());
        }
        return was_lit;
    };
    EXPECT_TRUE(flickers());
    make<ComixTOC>(ChapterListHost())->markComixShown("c1_7", true, Value::record(), {});
    EXPECT_FALSE(flickers()) << "the next talk needs the pass";
}

// "id:state" of every talk on the walk: read, open or closed.
std::string walk() {
    // Being read wins over being open. When there is no contents state, the summary is an empty
    // string.
    std::string summary;
    for (const TalkStatus& talk : ComixTOC::getStorylineTOCState(true).value_or(std::vector<TalkStatus>())) {
        summary += talk.screenplay_id + (talk.isread ? ":read " : talk.isopened ? ":open " : ":closed ");
    }
    return summary;
}

TEST(StoryProgress, TheWalkFollowsVariablesAndConditions) {
    GameDriver game({.player = readerOf({"c1_1"})});
    // The first talk's condition is never met, yet a read talk stays read. Its variants can send
    // the walk forward to "end" or back to itself, and the entry without a talk is passed over.
    amendStory(game, R"({"story_toc": [
        {"talk": "c1_1", "conditions": {"never.eq": 1}, "next:dsq": [{"way.eq": "short", "value": "end"},
                                                                     {"way.eq": "back", "value": "c1_1"}]},
        {"talk": "a", "conditions": {"level.ge": 2, "key.ge": 1}}, {"note": "no talk"}, {"talk": "b"},
        {"talk": "end"}]})");
    enterStation(game);
    // Setting a value here changes the game's own variables, which is why the next walk() sees it
    // without a save.
    const Value variables = ComixTOC::storylineUserVars();

    EXPECT_EQ(walk(), "c1_1:read a:closed b:closed end:closed ");
    // The veteran's level already satisfies the first condition, so the missing key is the first
    // reason given.
    EXPECT_EQ(ComixTOC::getStorylineTalkState("a")->closereasons[0][0], "key");
    variables.set("key", 1);
    // Only one unread talk is open at a time: b waits until a has been read.
    EXPECT_EQ(walk(), "c1_1:read a:open b:closed end:closed ") << "the variant has brought in the level";
    variables.set("way", "short");
    EXPECT_EQ(walk(), "c1_1:read end:open ");
    // The jump to "end" has taken a off the walk, so it has no state at all.
    EXPECT_FALSE(ComixTOC::getStorylineTalkState("a"));
    variables.set("way", "back");
    // A jump back to a talk already walked ends the walk instead of going round for ever.
    EXPECT_EQ(walk(), "c1_1:read ");
}

TEST(StoryProgress, ASaveMovesTheTalkToTheFront) {
    server::PlayerSetup player = readerOf({"c1_1"});
    player.props.erase("quest_comix2_u");
    GameDriver game({.player = player});
    enterStation(game);
    EXPECT_EQ(ComixTOC::storylineUserVars()["plan"], "careful") << "set by a script before the prop existed";

    const auto chapters = make<ComixTOC>(ChapterListHost());
    chapters->markComixShown("a", true, parseJson(R"({"x": 1, "bgs": ["one"]})"), {});
    chapters->markComixShown("b", true, parseJson(R"({"x": 2, "bgs": ["two", "one"]})"), {});
    chapters->markComixShown("skipped", false, Value::record(), {});
    // The latest save wins, so x is 2 from b. Leaving b out uncovers the 1 saved with a.
    EXPECT_EQ(ComixTOC::storylineTalksVars()["x"], 2);
    EXPECT_EQ(ComixTOC::storylineTalksVars({"b"})["x"], 1);

    // Saved again without new variables, a keeps its old ones and moves ahead of b. So x is 1 once
    // more, and usedrefs lists a's "one" before b's "two" and "one", repeats included. The talk
    // marked with false does not appear among the read ones.
    chapters->markComixShown("a", true, {}, ComixTOC::storylineUserVars());
    const Value state = ComixTOC::storylineTalksVars();
    EXPECT_EQ(state["readids"], "(a)(b)(c1_1)");
    EXPECT_EQ(state["usedrefs"], Value::list({"one", "two", "one"}));
    EXPECT_EQ(state["x"], 1);
}

}  // namespace
}  // namespace apsis
