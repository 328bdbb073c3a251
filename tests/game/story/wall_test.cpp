/*
 * Plays short talks and checks the wall of phrases: stacked bubbles, full-page lines and the
 * backlog that lists what was said. Each test starts a talk through the fixture, steps it by taps
 * or keys, and runs time on where an animation has to finish before positions are read. Most
 * figures are pixels of a stage 1366 wide and 768 high. Text is compared through captions, so
 * nicks and titles show up in the expected strings.
 */
#include "game/story/player/backlog.h"
#include "game/story/talk_fixture.h"
#include "ui/area_scrollable.h"

namespace apsis {
namespace {

class Wall : public TalkFixture {
protected:
    // Listed in the same order as words(), so both lists can be compared index by index. The
    // values are relative to the parent of each bubble.
    std::vector<double> tops() const {
        std::vector<double> found;
        for (const Ref<PhraseDisplay>& display : shown<PhraseDisplay>()) found.push_back(display->y());
        return found;
    }
};

TEST_F(Wall, BubblesStackAndTheOldestLeave) {
    // The same figures have to hold under both values of the host option.
    for (const int level : {zunHostSpecials::HSOPT_STATE_100, zunHostSpecials::HSOPT_STATE_0}) {
        zunHostSpecials::enableGraphS(level);
        play(R"([{"text": "1"}, {"text": "2"}, {"text": "3"}, {"title": "T"}, {"text": "<em>4</em>"}, {}])");
        // Three taps bring in four phrases, because the title does not wait for a tap of its own.
        advance(3);
        run(300);
        EXPECT_THAT(words(), ElementsAre("2", "3", "T", "4"));
        // The stack is anchored at the bottom: 668 + 100 = 768. Above it the title takes 32 px
        // (636) and the two bubbles 100 px each (536 and 436).
        EXPECT_THAT(tops(), ElementsAre(436, 536, 636, 668));
        run(3000);
        EXPECT_THAT(words(), ElementsAre("3", "T", "4"));
    }
}

TEST_F(Wall, ActionsReplaceBlurClearAndMark) {
    // The style "absent" is not in the index. No fatal error is taken here, so TearDown also
    // proves that an unknown style raises none.
    play(
        R"([{"text": "1"}, {"-c**": "2"}, {"-!x**": "3"}, {"-o**": "4"}, {"text": "5", "text_style": "absent", "title": "T", "actor_avt": {"avt_nick": "N"}}])");
    advance();
    EXPECT_THAT(words(), ElementsAre("2"));
    advance();
    run(1000);
    // Two bubbles are left at this point: the older one has the blur, the new one does not.
    EXPECT_TRUE(shown<PhraseDisplay>()[0]->filter() && !newest()->filter());
    EXPECT_GE(newest()->width(), 1366);  // With its strip.
    advance();
    // The time lets departing bubbles finish, since the next check counts the children of the wall
    // and not just the visible ones.
    run(700);
    EXPECT_THAT(words(), ElementsAre("4"));
    EXPECT_EQ(tagged("textwall")->numChildren(), 1);
    advance();
    press(Key::kUp);
    // A replacing bubble adds no line: the one it replaced keeps its own.
    EXPECT_EQ(captionOf(tagged(Backlog::kTag)), "134N: T");
}

TEST_F(Wall, TheBacklogTakesTapsAndClosesOnlyByItsButtonATapBesideItOrANewStart) {
    const Value talk = parseJson(R"([{"tavi": "_vm_switchMode('nvl');"}])");
    // The push changes a const Value because the constness covers the handle, not the list it
    // refers to.
    for (int i = 0; i < 40; ++i) talk.push(parseJson(R"({"text": "line"})"));
    play(toJson(talk));
    advance(30);
    const std::size_t lines = words().size();
    const auto open = [this] {
        press(Key::kUp);
        EXPECT_TRUE(tagged(Backlog::kTag));
        return shown<UIAreaScrollable>().at(0)->content_foreground;
    };

    const Ref<UISprite> content = open();
    // The list opens at its newest line, so this is the lowest position that scrolling down can
    // reach again.
    const double end = content->y();
    machine.input().moveTo(600, 300);
    machine.input().press();
    // Ten moves of 20 px with a frame after each make a drag from 300 to 500. Pulling the content
    // down brings older lines into view, so its y grows.
    for (int step = 1; step <= 10; ++step) {
        machine.input().moveTo(600, 300 + 20 * step);
        frame();
    }
    machine.input().release();
    run(1000);
    EXPECT_GT(content->y(), end) << "a drag scrolls";
    tap(Point(600, 300));
    run(1000);
    EXPECT_TRUE(tagged(Backlog::kTag)) << "a click on the list reaches nothing below";
    EXPECT_EQ(words().size(), lines);

    press(Key::kPageUp);
    for (int step = 0; step < 3; ++step) press(Key::kDown);
    machine.input().turnWheel(-1);
    frame();
    EXPECT_TRUE(tagged(Backlog::kTag)) << "Down and the wheel only scroll, past the newest line too";
    // However far the drag and Page Up went, scrolling down stops exactly at the opening position.
    EXPECT_EQ(content->y(), end);
    EXPECT_EQ(words().size(), lines);

    tap(Point(1366 - 35, 35));
    EXPECT_FALSE(tagged(Backlog::kTag)) << "its button";
    EXPECT_EQ(words().size(), lines);

    // The backlog is left open on purpose, so that the next play has to remove it.
    open();
    play(R"([{"text": "again"}, {}])");
    EXPECT_FALSE(tagged(Backlog::kTag)) << "a new start";
}

// A line of the backlog wraps its text at the stage's width less 40 px less its nick.
TEST_F(Wall, ABacklogLineIsTheStageLess40PxWide) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "я ";
    // Doubled braces are literal ones for fmt. The two phrases share the text and differ only in
    // the nick.
    play(fmt::format(R"([{{"text": "{}", "actor_avt": {{"avt_nick": "Кира"}}}}, {{"text": "{}"}}, {{}}])",
                     text, text));
    advance();
    press(Key::kUp);
    const std::vector<Ref<Node>>& lines = shown<UIAreaScrollable>().at(0)->content_foreground->children();
    ASSERT_EQ(lines.size(), 2u);
    // Both lines measure 1326 px, so the nick takes its room from the text instead of widening the
    // line.
    for (const Ref<Node>& line : lines) EXPECT_EQ(line->boundsIn(nullptr).width, 1366 - 40);
    EXPECT_GT(lines[0]->numChildren(), lines[1]->numChildren()) << "a nick before the first";
}

TEST_F(Wall, AColourComesFromTheNearestSource) {
    // Has to be set before the first play, which hands the index to the player.
    index["viewport_textblok"].set("text_styles", parseJson(R"({
        "def": {}, "own": {"text_color": "#000002", "title_color": "#000003"},
        "modal": {"text_color_adv": "#000004", "text_color_nvl": "#000005"}})"));
    // Starts a fresh one-phrase talk per call and reads the first text renderer of its bubble. The
    // mask drops the alpha bits, so only red, green and blue are compared.
    const auto colorOf = [this](std::string_view phrase) {
        play(fmt::format("[{}]", phrase));
        return shown<PDBitmapFontRenderer>(newest()).at(0)->currentTextFormat()->color & 0xFFFFFF;
    };
    EXPECT_EQ(colorOf(R"({"text": "a"})"), 0xFFFFFF);

    settings.set("text_color", "#000001");
    // From weak to strong: the colour in the settings, the one of the style, the one of the
    // phrase, then the style's colour for the current mode. So "modal" gives 4 although the phrase
    // asks for 9, and 5 after the switch to nvl. The settings colour serves text only, which is
    // why a plain title stays white. A style named by the actor beats the phrase's own style.
    const std::pair<const char*, Color> cases[] = {
        {R"({"text": "a"})", 1},
        {R"({"title": "a"})", 0xFFFFFF},
        {R"({"text": "a", "text_style": "own"})", 2},
        {R"({"title": "a", "text_style": "own"})", 3},
        {R"({"text": "a", "text_style": "own", "text_color": "#000009"})", 9},
        {R"({"title": "a", "text_style": "own", "title_color": "#000009"})", 9},
        {R"({"text": "a", "text_style": "modal", "text_color": "#000009"})", 4},
        {R"({"text": "a", "text_style": "modal", "tavi": "_vm_switchMode('nvl');"})", 5},
        {R"({"text": "a", "text_style": "modal", "actor_avt": {"text_style": "own"}})", 2},
    };
    for (const auto& [phrase, color] : cases) EXPECT_EQ(colorOf(phrase), color) << phrase;
}

// A line is as wide as the page less 40 px, save where the buttons over the page's top stand beside it.
TEST_F(Wall, ALineTakesThePageAndKeepsClearOnlyOfTheButtonsBesideIt) {
    std::string line;
    for (int i = 0; i < 200; ++i) line += "я ";
    play(fmt::format(R"([{{"tavi": "_vm_switchMode('nvl');", "text": "{0}"}}, {{"text": "{0}"}}, {{}}])",
                     line));
    advance();
    const std::vector<Ref<PhraseDisplay>> lines = shown<PhraseDisplay>();
    ASSERT_EQ(lines.size(), 2U);
    const Rect first = lines[0]->boundsIn(nullptr);
    const Rect second = lines[1]->boundsIn(nullptr);
    const std::vector<Ref<UIButton>> controls = shown<UIButton>();
    ASSERT_GE(controls.size(), 2U);
    for (const Ref<UIButton>& control : controls) {
        // Checked against each button: the first line has to end to the left of it, and the second
        // has to start below it.
        const Rect covered = control->boundsIn(nullptr);
        EXPECT_LE(first.right(), covered.x);
        EXPECT_LE(covered.bottom(), second.top());
    }
    // The page is 1366 - 30 = 1336 px wide, which leaves 1296 for a line. The first line must
    // therefore stay wider than 1096.
    EXPECT_EQ(second.width, 1366 - 30 - 40);
    EXPECT_GT(first.width, second.width - 200) << "no wider a margin than the buttons take";
}

TEST_F(Wall, MakesRoomForTheFooterOnce) {
    play(R"([{"text": "1", "@action": "ui_manual"}, {"@action": "ui_manual"}, {"text": "2"}, {}])");
    run(300);
    // Without the footer a single bubble stands at 668, so the footer lifts it by 150.
    EXPECT_THAT(tops(), ElementsAre(518));
    EXPECT_EQ(shown<UIHtmlLabel>().at(0)->original_text(), _l("LABEL.COMIX.SCROLLPANEL"));
    advance(2);
    run(300);
    // The second "ui_manual" does not lift the first bubble again. It ends at 618, which leaves
    // enough room above the new bubble at 668.
    EXPECT_THAT(tops(), ElementsAre(518, 668));
    EXPECT_THAT(shown<UIHtmlLabel>(), IsEmpty());
}

TEST_F(Wall, TheDirectionPlacesTheIcons) {
    const auto tapIconX = [this] { return shown<UIButton>(newest()).at(0)->boundsIn(nullptr).center().x; };
    play(R"([{"-<=": "1"}, {"-=>": "2"}, {"at:voice": "kira", "-=>:kira": "3"}, {"-**:kira": "4"}, {}])");
    run(400);
    // The middle of the stage is 683, so this gives 908 and the opposite direction below gives
    // 458. Both are 225 px from the middle, mirrored.
    EXPECT_NEAR(tapIconX(), 683 - 50 + 310 - 35, 6);
    advance();
    run(400);
    EXPECT_NEAR(tapIconX(), 683 + 50 - 310 + 35, 6);

    advance();
    EXPECT_THAT(shown<UIButton>(tagged("textwall")), IsEmpty());
    // The last sprite in tree order is the topmost one, here the actor's picture. Its parent is
    // kept because the next phrase moves it.
    const Ref<UISprite> picture = shown(newest()).back();
    const Ref<Node> avatar = picture->parent();
    EXPECT_EQ(avatar->x(), 790 - 50);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_MUSIC_BEAT);
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_MUSIC_BEAT);
    run(100);
    EXPECT_GT(picture->scaleX(), 1);
    EXPECT_EQ(zunMixins::SINGLETONS["__bbi"], Value(1));

    advance();
    run(1000);
    // The kept node belongs to the bubble before. A further phrase of the same actor shrinks and
    // shifts it, and the new bubble carries no picture of its own.
    EXPECT_EQ(avatar->position(), Point(790 - 70, 50));
    EXPECT_EQ(avatar->scaleX(), 0.8);
    EXPECT_THAT(pictures(newest()), IsEmpty());
}

TEST_F(Wall, ThePageFillsAndTheBacklogKeepsEverything) {
    const Value talk = parseJson(R"([{"text": "bubble"}, {"tavi": "_vm_switchMode('nvl');"}])");
    for (int i = 0; i < 40; ++i) talk.push(parseJson(R"({"text": "line", "actor_avt": {"avt_nick": "N"}})"));
    play(toJson(talk));
    advance(13);
    EXPECT_EQ(words(), Texts(13, "N: line"));
    // The thirteenth line stands at 10 + 12 * 48 = 586. The next one would stand at 634, but it
    // opens a new page at 10 instead.
    EXPECT_EQ(tops().back(), 10 + 12 * 48);
    advance();
    EXPECT_THAT(tops(), ElementsAre(10));
    // This makes 34 lines. With 13 to a page the third page holds 8, so the one line added at the
    // end of the test fits without a page turn.
    advance(20);

    const std::size_t lines = words().size();
    machine.input().turnWheel(1);
    frame();
    const Ref<UISprite> content = shown<UIAreaScrollable>().at(0)->content_foreground;
    const double end = content->y();
    // There has to be more than one Page Up step of 230 px above, or the exact sum checked below
    // would be cut short at the top.
    EXPECT_LT(end, -230);
    press(Key::kPageUp);
    press(Key::kSpace);
    advance();
    EXPECT_EQ(content->y(), end + 230);
    EXPECT_EQ(words().size(), lines);

    tap(Point(600, 765));
    EXPECT_FALSE(tagged(Backlog::kTag));
    // Unlike the close button, a tap beside the list also reaches the talk and brings the next
    // line.
    EXPECT_EQ(words().size(), lines + 1);
}

}  // namespace
}  // namespace apsis
