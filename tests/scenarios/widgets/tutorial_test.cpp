/*
 * Shows tutorial pages over a bench with buttons of its own and follows what a page does to them:
 * it locks them, points at them, or closes when one is tapped. Pages wait in a queue, so showing
 * several in a row displays the first and keeps the others until it closes. Pages shown by id are
 * also remembered in the player's storage, and the first test checks this with two processes over
 * one folder. Buttons are tied to pages by container tags, which must be set before a page that
 * names them is shown.
 */
#include "assets/asset_man.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "game/widgets/game_pause.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/widgets/widget_scenario.h"
#include "support/temp_folder.h"
#include "support/tones.h"
#include "ui/hinting.h"

namespace apsis {
namespace {

using Tutorial = WidgetScenario;

const Query kPage = byTag(GameTutorial::SPRITE_TAG);
const Query kNext = byText("Далее").inside(kPage);

const std::string kWidePage =
    "<tutor style='wide' leftUrl='/help/kira_ww160_hh160.png'>Привет, пилот! Я Кира, и сегодня я твой "
    "инструктор. "
    "Это <b>ангар</b>: здесь капсулы отдыхают между боями, а механики ворчат, что мы их не бережём. Новая "
    "капсула "
    "стоит <inline method='ARTK_PRICE' artk='200|buy'><space3>, так что возвращайся целым. Поехали!";
// The page names the tag "launch" twice, in closeWith and as the last part of arrowTo. A tap on
// the container with this tag closes the page, and the arrow points at the same place.
const std::string kPointingPage =
    "<tutor style='wide' rightUrl='/help/miron_ww160_hh160.png' y='-120' closeWith='launch' "
    "closeWithHint='Нажми кнопку со стрелкой' arrowTo='0,-30,0.5,0,0,0,launch' arrowClose='auto'>"
    "Хватит разговоров. Капсула заправлена, соперник ждёт.";

// The second process repeats the calls of the first. Both ids must be refused, so the marks have
// to come from the storage folder, since nothing in memory is shared.
TEST(TutorialOnce, PagesTeachAndNeverReturn) {
    const TempFolder storage;
    const GameOptions options = {.player = veteran(), .storage_folder = storage.path()};
    playInOwnProcess([&] {
        GameDriver game(options);
        game.logIn();
        const Ref<UISprite> bench = openBench();
        std::string clicks;
        const auto launch =
            put(bench, UIButton::create("В бой", "def", {.onOk = [&] { clicks += "L"; }}), 460, 600);
        const auto other =
            put(bench, UIButton::create("Отдохнуть", "def", {.onOk = [&] { clicks += "O"; }}), 700, 600);
        // Even with this off the button does not answer while the page is up: the first tap on it
        // adds no "O", which is why the clicks end as "LO" and not "OLO".
        other->modalityAware = false;
        UIDialogUtil::tagContainer(launch, "launch");
        ASSERT_TRUE(GameTutorial::showTutorById("hangar", {.text = kWidePage}));
        // The call succeeds although the other page is still open; this one shows once that page
        // has closed.
        ASSERT_TRUE(GameTutorial::showTutorById("launch", {.text = kPointingPage}));

        game.waitFor(byTextPart("Привет, пилот!"));
        EXPECT_FALSE(game.sees(byTextPart("Поехали!")));
        // Three taps are needed for the long text. The first brings its end into view, the second
        // still leaves the page open, and the third closes it.
        game.tap(kNext);
        EXPECT_TRUE(game.sees(byTextPart("Поехали!")));
        game.tap(kNext);
        game.picture("tutorial_wide");
        ASSERT_TRUE(game.sees(byTextPart("Поехали!")));
        game.tap(kNext);

        game.waitFor(byTextPart("соперник ждёт."));
        game.picture("tutorial_pointing");
        // A page that closes with a container has no button of its own, so the player cannot pass
        // it without tapping the target.
        EXPECT_FALSE(game.sees(kNext));
        EXPECT_TRUE(game.sees(byTag(UIHinting::SPRITEARROW_TAG)));
        game.tap(byNode(other));
        game.tap(byNode(launch));
        game.waitUntilGone(kPage);
        game.waitUntilGone(byTag(UIHinting::SPRITEARROW_TAG), 2000);
        game.tap(byNode(other));
        EXPECT_EQ(clicks, "LO");
    });
    playInOwnProcess([&] {
        GameDriver game(options);
        game.logIn();
        EXPECT_FALSE(GameTutorial::showTutorById("hangar", {.text = kWidePage}));
        EXPECT_FALSE(GameTutorial::showTutorById("launch", {.text = kPointingPage}));
        // With prob set to 100 the page shows again in spite of its mark.
        EXPECT_TRUE(GameTutorial::showTutorById("hangar", {.prob = 100, .text = kWidePage}));
    });
}

TEST_F(Tutorial, PagesShowInTurn) {
    std::vector<std::string> hits;
    // The hook refers to the local list. The fixture's game outlives the test body, so the last
    // line puts an empty hook in its place.
    zunMixins::STAT_HIT = [&](const StatHitRecord& hit) { hits.push_back(hit.abtest); };
    GameTutorial::showTutorsChain(
        {"tour"},
        {.delay = 300,
         .params = {{"n", 3}},
         .text = "<page title='Новый уровень' headerUrl='/help/prizes.png' headerUrlWH='400,150' "
                 "next_label2='Пропустить'>Ты достиг %(n)-го уровня! Станция ценит опытных пилотов."
                 "<br><br><br><inline method='ARTK_PRIZE' artk='8|apply' animate='1'>#<br><br> </page>"
                 "<page style='comix' comixbg='res://space_bg' leftUrl='/help/kira_ww160_hh160.png' "
                 "rightUrl='/help/miron_ww160_hh160.png'>Отметим после смены.</page>"
                 "<page x='200'>Конец</page>"});
    // The tutorial counts as active already during the delay, before its first page is on screen.
    EXPECT_TRUE(GameTutorial::isTutorialActive());
    game.waitFor(byTextPart("3-го уровня"));
    GameTutorial::setOnTutorShown(
        [&] { hits.push_back(GameTutorial::isTutorialActive() ? "busy" : "done"); });
    game.picture("tutorial_plain", 1500);
    // The second button goes one page on. It does not end the chain, as the comix page comes next.
    game.tap(byText("Пропустить"));
    game.waitFor(byText("Отметим после смены."));
    game.picture("tutorial_comix");
    game.tap(kNext);
    game.waitFor(byText("Конец"));
    EXPECT_FALSE(game.sees(byPicture("/help/kira")));
    // The last page closes with a tap away from its button.
    game.tapAt({100, 400});
    game.waitUntilGone(kPage);
    EXPECT_THAT(hits, testing::ElementsAre("tutor/tour:1", "tutor/tour:2", "tutor/tour:3", "done"));
    zunMixins::STAT_HIT = [](const StatHitRecord&) {};
}

TEST_F(Tutorial, AWaitingInfoPageKeepsItsOwnButton) {
    const Ref<UISprite> first = GameTutorial::showInfoById("", {.text = "Первая"});
    // While one info page is open, the call returns that page and puts the new one in the queue.
    // The button handed over must wait along with its own page and not appear on the first.
    EXPECT_EQ(GameTutorial::showInfoById("", {.cancel2_button = UIButton::create("Взять"), .text = "Вторая"}),
              first);
    EXPECT_FALSE(game.sees(byText("Взять")));
    game.tap(kNext);
    game.tap(byText("Взять"));
    game.waitUntilGone(kPage);
    // Without a text there is no page, even if a button is given.
    EXPECT_FALSE(GameTutorial::showInfoById("", {.cancel2_button = UIButton::create("Взять"), .text = ""}));
}

// A page is an OK dialog: its button is not an Escape button, so the key opens the options over the page
// and closes them again, and the page stays until its button is tapped.
TEST_F(Tutorial, EscapeTogglesTheOptionsOverAPage) {
    const Query menu = byTag(GamePause::kMenuTag);
    GameTutorial::showInfoById("", {.text = "Новости станции"});
    game.waitFor(kNext);
    game.pressKey(Key::kEscape);
    game.waitFor(menu);
    game.picture("tutorial_options_over_page");
    game.pressKey(Key::kEscape);
    game.waitUntilGone(menu);
    EXPECT_TRUE(game.sees(kPage));
    game.tap(kNext);
    game.waitUntilGone(kPage);
}

TEST_F(Tutorial, CancellingClosesEveryPageAndLiftsEveryLock) {
    const auto launch = put(bench, UIButton::create("В бой"), 460, 600);
    const auto other = put(bench, UIButton::create("Отдохнуть"), 700, 600);
    UIDialogUtil::tagContainer(launch, "launch");
    const Ref<UISprite> layer = zunStateMan::overlayLayer("tutors");
    const int children_before = layer->numChildren();
    int closed = 0;
    // The first page takes the screen and the other two wait behind it. The callback is set after
    // each call and so belongs to the page just added; a count of 3 shows that it also runs for
    // pages cancelled before they were seen.
    for (const std::string& text : {kPointingPage, kWidePage, kWidePage}) {
        GameTutorial::showTutorPage(text);
        GameTutorial::setOnTutorShown([&] { ++closed; });
    }
    EXPECT_FALSE(other->isInteractive());
    EXPECT_TRUE(GameTutorial::cancelAllTutors());
    game.wait(500);
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(other->isInteractive());
    EXPECT_EQ(layer->numChildren(), children_before);
    // With nothing left to cancel the answer is false.
    EXPECT_FALSE(GameTutorial::cancelAllTutors());
}

TEST_F(Tutorial, ClosesWithAPlainTapTargetUnderANamedArrow) {
    const auto badge = put(bench, UISprite::wrapAround("corplogo1"), 100, 500);
    const auto other = put(bench, UIButton::create("Отдохнуть"), 700, 680);
    int taps = 0;
    // The target is a plain sprite with a tap handler, not a button, and closeWith has to work
    // with it as well.
    UIButton::addOnTap(badge, [&] { ++taps; });
    UIDialogUtil::tagContainer(badge, "badge");
    const std::string host_id = zunMixins::HOST->hostConfig()["host_id"].toText();
    ResPack arrows;
    arrows.addConstant("TO_BADGE", Value::list({30, 0, 1, 0.5, 0, 0}));
    // The same arrow under a name that ends with the host's id, and with the target's tag added.
    // Finding the arrow inside the badge shows that this constant was taken and not the plain
    // TO_BADGE.
    arrows.addConstant("TO_BADGE_" + host_id, Value::list({30, 0, 1, 0.5, 0, 0, "badge"}));
    zunAssetMan::addRespack(std::move(arrows));

    GameTutorial::showTutorPage(
        "<tutor closeWith='badge' closeWithHint='Нажми на эмблему' arrowTo='TO_BADGE'>Твоя корпорация.");
    game.waitFor(byTag(UIHinting::SPRITEARROW_TAG).inside(byNode(badge)));
    EXPECT_FALSE(game.sees(kNext));
    EXPECT_FALSE(other->isInteractive());
    game.tap(byNode(badge));
    game.waitUntilGone(kPage, 1000);
    EXPECT_TRUE(other->isInteractive());

    // This page locks nothing and names no target. The tap reaches the badge, making the second in
    // the count, and the page stays, so the closeWith of the page before is no longer in force.
    GameTutorial::showTutorPage("<tutor lockui='0' dimui='0'>Следующая страница.");
    game.tap(byNode(badge));
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(game.sees(kPage));
}

TEST_F(Tutorial, SpeaksWearsItsDecorAndOpensItsLink) {
    constexpr double kVoice = 5200;
    game.platform().http().route(settings().address("/voice.mp3"), [](const HttpRequest&) {
        return HttpResponse::answer(200, tonesMp3({{kVoice, 20}}));
    });
    // The first recording taken is thrown away, so the volume is measured over the 100 ms that
    // follow and earlier sound does not count.
    const auto voiceVolume = [&] {
        game.platform().speakers().startRecording();
        game.platform().speakers().takeRecording();
        game.wait(100);
        return volumeOfTone(game.platform().speakers().takeRecording(), kVoice);
    };

    const Ref<UISprite> page = GameTutorial::showTutorPage(
        "<tutor voiceover='/voice.mp3' next_label2='Подробнее' "
        "next_label2Url='https://example.org/news'>Слушай.",
        {.ui_decor = {"<inline respic='corplogo1m' atpos='100%,50%' tag='decor'>"}});
    game.wait(500);
    EXPECT_NEAR(voiceVolume(), 0.7, 0.1);
    const Point decor = game.waitFor(byTag("decor"))->boundsIn(page.get()).center();
    // The position 100%,50% means the middle of the right edge, and the decor's centre must lie
    // there to within one unit.
    EXPECT_LE((decor - Point(page->ww(), page->hh() / 2)).length(), 1);

    // The link button opens the address and leaves the page up, so the page's own button is still
    // needed to close it. The voice stops with the page.
    game.tap(byText("Подробнее"));
    EXPECT_THAT(game.platform().system().opened_addresses, testing::ElementsAre("https://example.org/news"));
    game.tap(kNext);
    game.waitUntilGone(kPage);
    EXPECT_LT(voiceVolume(), 0.1);
}

TEST_F(Tutorial, NagsAndOpensHelpOnce) {
    const auto button = put(bench, UIButton::create("В бой"), 460, 600);
    game.allowWarning("addSpriteArrow: skipped, not attached");
    // The arrow cannot be put on a button that is not on the stage, so the call fails, but the id
    // is used up all the same.
    EXPECT_FALSE(GameTutorial::nagButtonById(UIButton::create("Не на сцене"), "off_stage"));
    EXPECT_FALSE(GameTutorial::nagButtonById(UIButton::create("Снова"), "off_stage")) << "the flag is marked";
    EXPECT_TRUE(GameTutorial::nagButtonById(button, "welcome"));
    EXPECT_FALSE(GameTutorial::nagButtonById(button, "welcome"));
    game.waitFor(byTag(UIHinting::SPRITEARROW_TAG));
    // The nag before has already used the id "welcome". The help still opens, so the two kinds
    // keep separate marks.
    EXPECT_TRUE(GameTutorial::showWikiById("welcome"));
    EXPECT_FALSE(GameTutorial::showWikiById("welcome"));
    game.waitFor(byTextPart("Добро пожаловать на орбиту"));
}

}  // namespace
}  // namespace apsis
