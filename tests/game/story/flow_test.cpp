/*
 * Plays small talks written as JSON and reads them as a player would, by taps, keys, the wheel and
 * choice buttons. The tests compare the captions on the stage with the path that labels, branches
 * and scripts should give. Along the way they check the errors reported, the statistics sent, the
 * records saved and the links opened. The fixture keeps the state between talks, so a test that
 * plays several can see what one leaves for the next.
 */
#include "game/story/talk_fixture.h"
#include "game/widgets/game_tutorial.h"

namespace apsis {
namespace {

class Flow : public TalkFixture {
protected:
    // Every text up to the end of the talk, joined.
    std::string readThrough() {
        std::string read = captionOf(newest());
        // Reading stops when the next button appears, which marks the end of the talk. The cap of
        // 20 taps keeps a talk that never ends from hanging the test.
        for (int taps = 0; !nextButton() && taps < 20; ++taps) {
            advance();
            read += captionOf(newest());
        }
        return read;
    }
    // The pages of the statistics hits, in the order in which they were sent.
    Texts hits() const {
        Texts pages;
        for (const StatHitRecord& hit : core.stat_hits) pages.push_back(hit.page);
        return pages;
    }
};

TEST_F(Flow, FollowsLabelsAndBranches) {
    // Each talk is paired with the text it should read as. Phrases marked with // or without text
    // add nothing. A label with a leading dot is a branch of the phrase itself, and the talk goes
    // on after that phrase once the branch ends. A plain label or label.branch is looked up across
    // the talk, and an unknown one lets reading carry on with the next phrase.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"//": 0, "text": "x"}, {"title": "x"}, {"text": ""}, {"text": "a"}, {"text": "b"}])", "ab"},
        {R"([{"text": "a", "tavi": "_vm_jumpTo('.in');", "in": [{"text": "b"}, {"text": "c"}]}, {"text": "d"}])",
         "abcd"},
        {R"([{"text": "a", "tavi": "_vm_jumpTo('far.in');"}, {"text": "x"},
             {"flow_label": "far", "text": "x", "in": [{"text": "b", "tavi": "_vm_jumpTo('out');"}, {"text": "x"}]},
             {"text": "x"}, {"flow_label": "out", "text": "c"}])",
         "abc"},
        {R"([{"text": "a", "tavi": "_vm_jumpTo('nowhere');"}, {"text": "b", "tavi": "_vm_jumpTo('z');"}, {"text": "c"}])",
         "abc"},
        {R"([{"text": "a"}, {"text": "b", "tavi": "_vm_exitChapter();"}, {"text": "x"}])", "ab"},
        // A branch that ends together with the one around it ends the talk.
        {R"([{"tavi": "_vm_jumpTo('.p');", "p": [{"tavi": "_vm_jumpTo('.q');", "q": [{"text": "a"}]}]}, {"text": "x"}])",
         "a"},
    };
    for (const auto& [talk, read] : cases) {
        play(talk);
        EXPECT_EQ(readThrough(), read) << talk;
    }
    // Arriving at the last phrase does not close the talk; that takes a further action of the
    // player.
    EXPECT_THAT(closings, IsEmpty());
}

TEST_F(Flow, AMalformedPhraseIsReportedAndStaysAtTheTip) {
    for (const char* phrase : {R"({"text": "x", "text_dir": "up"})", R"({"at:lost": "/p/body.png"})",
                               R"({"@action": [1]})", R"({"flow_choice": "yes"})", R"("text")",
                               R"({"flow_label": "again", "tavi": "_vm_jumpTo('again');"})"}) {
        // The bad phrase sits between two good ones. Each of the two taps tries it again and
        // reports it again, and b is never reached. The last phrase in the list is malformed
        // because it jumps to itself.
        play(fmt::format(R"([{{"text": "a"}}, {}, {{"text": "b"}}])", phrase));
        advance(2);
        EXPECT_EQ(takeFatals(), Texts(2, "malformed proto in [t1]")) << phrase;
        EXPECT_THAT(words(), ElementsAre("a"));
    }

    // These mistakes are milder: a script that does not parse, an unknown macro and unknown moods
    // are reported, yet both texts still appear.
    play(
        R"json([{"text": "a%(ghost)", "tavi": "while (true) {};"}, {"at:left": "kira"}, {"-**:kira:sad": "b"}])json");
    advance();
    EXPECT_THAT(words(), ElementsAre("a", "b"));
    EXPECT_THAT(takeFatals(),
                ElementsAre("Error parsing Tavi: while (true) {};", "malformed macro in [a%(ghost)]",
                            "malformed mood in [kira:sad]", "malformed mood:kira:sad"));
}

TEST_F(Flow, ChoicesRunTheirScriptsAndAreRemembered) {
    const char* talk = R"([{"flow_ga": "fork", "choice_title": "?", "flow_choice": [
        {"text": "hidden", "tavi_showif": "_button.visible = false;"},
        {"text": "off", "tavi_activeif": "_button.active = 0;", "tavi": "_user_state.tried = 1;"},
        {"text": "go", "tavi": "_vm_jumpTo('.go');"}],
        "go": [{"scene": "/p/day.png", "text": "a"}]}, {"text": "b"}])";
    play(talk);
    EXPECT_FALSE(button("hidden"));
    // The hidden button keeps its place. Three buttons 225 apart around the middle at 683 stand at
    // 458, 683 and 908, and the one at 458 is not shown.
    EXPECT_NEAR(button("off")->boundsIn(nullptr).center().x, 683, 1);
    EXPECT_NEAR(button("go")->boundsIn(nullptr).center().x, 683 + 225, 1);

    // A pending choice holds the talk, so an ordinary tap must not move it on.
    advance();
    // An inactive button still runs its own script when tapped, but the choice stays open and the
    // other button can be used afterwards.
    tap(button("off"));
    EXPECT_THAT(words(), IsEmpty());
    EXPECT_EQ(user_state["tried"], Value(1));
    tap(button("go"));
    EXPECT_FALSE(button("go"));
    EXPECT_EQ(readThrough(), "ab");
    // Choices are numbered from 0 with the hidden one included, so the two taps are 1 and 2. A
    // phrase inside a branch is named by its whole path: phrase 0, branch go, phrase 0.
    EXPECT_THAT(hits(), ElementsAre("comix/t1/phrase_fork", "comix/t1/tip[0]_choice1",
                                    "comix/t1/tip[0]_choice2", R"(comix/t1/tip[0,"go",0]_scene/p/day.png)"));

    // Played again, the talk shows the choice taken earlier dimmed to 0.7.
    play(talk);
    EXPECT_EQ(button("go")->alpha(), 0.7);
    // A new talk may start while a choice is open, and it replaces the one on the stage.
    play(R"([{"text": "free"}])");
    EXPECT_THAT(words(), ElementsAre("free"));
}

TEST_F(Flow, TheFirstLinkOpensAfterItsPage) {
    settings.set("strid_customch", "LABEL.COMIX.SCROLLPANEL");
    play(R"json([{"flow_choice": [{"text": "link", "url": "http://wiki/%(name)"}]}, {"text": "a"}])json");
    tap(button("link"));
    run(500);
    // The tap has moved the talk on, but the link is held back while the explanatory page is up.
    EXPECT_THAT(words(), ElementsAre("a"));
    EXPECT_THAT(host.actions, IsEmpty());

    // The last button of the tutorial page confirms it, and then the link opens with its macro
    // filled in.
    tap(shown<UIButton>(tagged(GameTutorial::SPRITE_TAG)).back());
    run(1000);
    ASSERT_EQ(host.actions.size(), 1);
    EXPECT_EQ(host.actions[0].params["url"], Value("http://wiki/Кира"));
}

TEST_F(Flow, ThePhraseSoundAnswersOnlyATapOrAKey) {
    Texts heard;
    machine.http().route("http://s/", [&](const HttpRequest& request) {
        heard.push_back(request.url.substr(request.url.rfind('/') + 1));
        // The answer can be an error because the test looks at what is requested, not at what is
        // played.
        return HttpResponse::answer(404, {});
    });
    index["viewport_textblok"].set("text_sfx", "http://s/usual.mp3");
    play(R"([{"text": "a"}, {"text": "b", "@sound": "http://s/bang.mp3"},
             {"text": "c", "@action": "textwall_sfx,http://s/own.mp3"}, {"text": "d", "@action": "textwall_sfx"}])");
    // The wheel brings b with its own sound but without the usual text sound. Of the two taps that
    // follow, c names a sound of its own and d falls back to the usual one.
    machine.input().turnWheel(-1);
    run(100);
    advance(2);
    run(100);
    EXPECT_THAT(heard, ElementsAre("bang.mp3", "own.mp3", "usual.mp3"));
}

TEST_F(Flow, HoldingKeysAndTheWheelAdvance) {
    const Value talk = Value::list();
    for (int i = 0; i < 12; ++i) talk.push(Value::record({{"text", i}}));
    play(toJson(talk));

    hover(kEmptySpot);
    machine.input().press();
    // Holding does nothing for the first 1400 ms and has begun to repeat by 2200. The two seconds
    // after the release show that the repeating does not go on.
    run(1400);
    EXPECT_EQ(captionOf(newest()), "0");
    run(800);
    machine.input().release();
    run(2000);
    EXPECT_EQ(captionOf(newest()), "3");

    // Six inputs move the talk by five, from 3 to 8, since the letter key does not count.
    for (const Key key : {Key::kSpace, Key::kEnter, Key::kDown, Key::kPageDown, Key::kA}) press(key);
    machine.input().turnWheel(-1);
    frame();
    EXPECT_EQ(captionOf(newest()), "8");
}

// Typing into a field, such as the chat's input, must not read the story on.
TEST_F(Flow, KeysLeaveTheTalkAloneWhileAFieldHasTheFocus) {
    play(R"([{"text": "a"}, {"text": "b"}, {"text": "c"}])");
    const Ref<UISprite> field = UIHtmlLabel::nativeTextFieldCreate({}, 200, 30);
    root->addChild(field);
    UIHtmlLabel::nativeTextFieldUpdate(field, std::nullopt, true);
    for (const Key key : {Key::kSpace, Key::kEnter, Key::kDown}) press(key);
    EXPECT_THAT(words(), ElementsAre("a"));

    // Taking the field off the stage gives up its focus, so the same key works again.
    UISprite::unchild(field);
    press(Key::kSpace);
    EXPECT_THAT(words(), ElementsAre("a", "b"));
}

TEST_F(Flow, ClosesOnceAndLeavesNothingBehind) {
    const char* talk =
        R"json([{"scene": {"url": "%(day)&x"}, "at:left": "kira", "music": "%(song)", "music3": {"url": "/m/b.mp3", "seek": [1, 2]},
        "tavi": "_vm_setCoreAttr('ui.next_button_label', 'Bye');", "@action": "actor_autohide,kira,1"},
        {"scene": {"url": "null"}, "-<=:kira": "a"}])json";
    settings.set("bg_url", "/p/night.png");
    // The counts are taken before the first talk, to be compared at the very end once all talks
    // are gone.
    const int nodes = Node::liveCount();
    const std::size_t key_listeners = machine.input().key_down.size();
    // With -1 the talk still counts as active after it has closed. The key and the corner tap that
    // follow the button then find it on the stage, and must not close it a second time.
    close_result = -1;
    play(talk);
    EXPECT_THAT(zunHostSpecials::getActiveMusic(0).beat_url, testing::EndsWith("/m/song.json"));
    EXPECT_THAT(zunHostSpecials::getActiveMusic(2).url, testing::EndsWith("/m/b.mp3"));
    tap(button("Bye"));
    press(Key::kSpace);
    tap(Point(1366 - 35, 35));
    EXPECT_THAT(closings, ElementsAre(true));
    // The background is saved as it was written, with its macro unexpanded and the part from & cut
    // off, and the null scene adds no entry.
    EXPECT_EQ(saved_chapter["bgs"], Value::list({"%(day)"}));
    ASSERT_TRUE(GameComix_v2::isScreenPlayActive());

    // The first talk's autohide comes due during the second.
    close_result = 0;
    play(R"([{"at:left": "kira", "text": "b"}, {"text": "c"}])");
    // Longer than the one second of the first talk's autohide. If that timer outlived its talk, it
    // would remove the actor of this one.
    run(1500);
    EXPECT_TRUE(tagged("kira"));
    tap(Point(1366 - 35, 35));
    // Closing by the corner before the last phrase reports false, while the button at the end
    // reported true.
    EXPECT_THAT(closings, ElementsAre(true, false));
    EXPECT_FALSE(GameComix_v2::isScreenPlayActive());

    play(talk);
    GameComix_v2::HideScreenplay(true);
    EXPECT_FALSE(GameComix_v2::isScreenPlayActive());
    EXPECT_TRUE(root->stage());
    // Gives fades and timers time to finish, as nodes that are still leaving would be counted.
    run(3000);
    EXPECT_EQ(Node::liveCount(), nodes + 1);  // The layer that the first talk has made.
    EXPECT_EQ(machine.input().key_down.size(), key_listeners);
}

}  // namespace
}  // namespace apsis
