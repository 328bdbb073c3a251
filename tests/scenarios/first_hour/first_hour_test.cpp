// A new player's first hour, with the content and the server as they ship, by taps and keys alone.
// APSIS_SEED plays it with other luck.
#include <fstream>

#include "audio/host_specials.h"
#include "base/number.h"
#include "data/game_db.h"
#include "game/rooms/buildst_room.h"
#include "game/social/u_friends.h"
#include "game/story/comix_toc.h"
#include "game/story/player/backlog.h"
#include "game/widgets/game_pause.h"
#include "game/widgets/game_tutorial.h"
#include "platform/desktop/mixer.h"
#include "platform/files.h"
#include "scenarios/battle/battle_steps.h"
#include "scenarios/first_hour/pilot.h"
#include "scenarios/shop/shop_steps.h"
#include "scenarios/social/peer.h"
#include "scenarios/story/reader.h"
#include "support/temp_folder.h"

namespace apsis {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Bounds the loop in doAQuest. Before it, buyCapsules demands more than this many new ones, so at
// least six, to keep the quest from stopping for want of capsules.
constexpr int kMostBattlesForAQuest = 5;
constexpr char kGreeting[] = "Всем привет!";
// In the first talk a bubble gives way to the next line at once.
constexpr char kReplacedLine[] = "Три и один";
constexpr char kReplacingLine[] = "Помехи. Камни бьются о старый буй";
constexpr char kFirstTalkTitle[] = "Стыковка";
// In from the right and top edges of a screen 1366 wide, so at x 1331. The backlog and the talk
// itself both close by a tap here.
constexpr Point kTalkCloseButton = {1366 - 35, 35};

// The big button that a newcomer is told of, and taps; its caption lies below it and takes no taps.
Query playCaption() {
    return byPicture("ugbt_play_big");
}

// One run of the game. Each step starts in the city with the map closed, unless it says otherwise.
class Sitting {
public:
    explicit Sitting(const GameOptions& options) : game(options) { game.logIn(); }

    // Starts behind the login's shutters.
    void hearTheFirstTalk() {
        // Must come before readTalk, which reads to the end and would leave no line to look back
        // from.
        lookBackAtTheTalk();
        pilot.readTalk();
        game.wait(1000);
        EXPECT_FALSE(ComixTOC::getStorylineTalkState("c1_5")->isopened)
            << "the talk after the flight waits for it";
        EXPECT_TRUE(game.sees(byText("2. ********* ******")));
        expectAdvice(_l("LABEL.RETURN_ORBIT"));
        goToCity(game);
        EXPECT_THAT(zunHostSpecials::getActiveMusic().url, EndsWith("/music/city.mp3"));
        EXPECT_GT(game.platform().audio().playingCount(), 0) << "the city plays its music";
        expectAdvice("большую кнопку");
        game.picture("first_hour_city");
    }

    // The queue is what the battle is expected to ask the server for; fight checks it once the
    // battle is over. A newcomer's very first tap goes to the big picture instead of the default
    // button.
    void takeLesson(const std::string& queue, const Query& button = byTag(MainCity::kPlayButtonTag)) {
        game.tap(button);
        fight(queue);
    }

    void takeBothLessons() {
        takeLesson("noob", playCaption());
        expectAdvice("«В бой!»");
        takeLesson("noob2");
        expectAdvice(_l("LABEL.MAG_SELLK_FBT"));
        // The two lessons use up every capsule, which is why the later steps visit the yard and
        // the shop before any more battles.
        EXPECT_EQ(capsules(), 0);
    }

    void sellTheFirstLoot() {
        const double crystals = game.user().money_real;
        game.tap(byTag("city_selkbt"));
        // Waiting for open shutters alone could succeed at once, before they have begun to close.
        // Seeing them close first proves that the sale is under way.
        game.waitUntil("the shutters close", &Shutters::isStvorkiActive);
        waitForOpenShutters(game);
        expectAdvice("на станцию");
        EXPECT_GT(game.user().money_real, crystals);
    }

    void readTheFirstChapter() {
        game.tap(byTag("city_tostation"));
        pilot.readTalk();
        // The same talk that hearTheFirstTalk found unopened is marked as read by now.
        EXPECT_FALSE(ComixTOC::storylineTalkIsRead("c1_5").isNil());
        EXPECT_THAT(pilot.readPages(), HasSubstr("Допуск")) << "the second chapter is offered, and can wait";
        dragThroughTheChapters();
        goToCity(game);
        expectAdvice("стройку");
    }

    void takeCapsulesFromTheYard() {
        enter("city_buildbt", Constants::UISTATE_MAINBUILDST);
        expectAdvice(_l("LABEL.STROY_LOOTBLD"));
        game.tap(byTag("bldopen_yard"));
        game.waitForServer();
        // This room's way out has another caption than the default one of backToCity.
        backToCity("LABEL.RETURN_ORBIT");
        EXPECT_GT(capsules(), 0);
        EXPECT_TRUE(game.sees(byTag(MainCity::kPlayButtonTag)));
    }

    void buyCapsules() {
        const int before = capsules();
        pilot.buyCapsules();
        // Compared with the count before the purchase, because the yard has already given some:
        // with 3 in hand, 9 is the least that passes.
        EXPECT_GT(capsules(), before + kMostBattlesForAQuest);
    }

    // Ends on the map.
    void doAQuest() {
        game.tap(playCaption());
        expectAdvice(_l("LABEL.QUESTS"));
        game.tap(byTag("uiUserQuestsBt"));
        pilot.readPages();

        // The tick on the quests button tells that the quest is done. It is looked for before each
        // battle, so the loop ends with the first battle that completes the quest, and at the
        // latest after five.
        const Query tick = byPicture("icon_gok").inside(byTag("uiUserQuestsBt"));
        for (int battle = 0; battle < kMostBattlesForAQuest && !game.sees(tick); ++battle)
            fightIn(0, "def_noob");
        game.tap(byTag("uiUserQuestsBt"));
        game.picture("first_hour_quest", 1500);
        game.tap(byKey("LABEL.QUESTS.CLAIM.BT"));
        pilot.readPages();
    }

    // Starts on the map, whose closing brings the mechanic's tip.
    void visitTheFittingRoom() {
        game.tap(byKey("LABEL.RETURN_HOME"));
        expectAdvice("ангаре");
        enter(MainCity::kFittingButtonTag, Constants::UISTATE_MAINZMOD);
        pilot.readPages();
        game.picture("first_hour_fitting");
        EXPECT_FALSE(game.user().getArtfByArtkUniqness("mehan")) << "a newcomer has hired nobody";
        // The default mechanic serves until someone is hired, and is offered for hire like the others.
        game.tap(byKey("LABEL.ZMOD_UPGRADE"));
        game.waitFor(byKey("LABEL.MEHAN.HIRE_FBT"));
        const Ref<Node> hire = game.find(byKey("LABEL.MEHAN.HIRE_FBT"));
        // The price is sought beside this hire button, under the same parent, so that a 150
        // elsewhere on the screen does not count.
        EXPECT_TRUE(game.sees(byTextPart("150").inside(byNode(Ref<Node>(hire->parent())))));
        EXPECT_FALSE(game.sees(byKey("LABEL.MEHAN.FIRE")));
        game.picture("first_hour_mechanic");
        // Escape leaves the mechanics' list but not the room: the upgrade button has to come back
        // before the way home is taken.
        game.pressKey(Key::kEscape);
        game.waitFor(byKey("LABEL.ZMOD_UPGRADE"));
        backToCity();
    }

    void sellAgain() {
        // Unlike the first sale, which starts with this tap, a later one has to be confirmed by a
        // second button.
        game.tap(byTag("city_selkbt"));
        game.tap(byKey("LABEL.OMBSELL_FBT"));
        // The page about the proceeds is awaited first, then the shutters, so that it is not
        // tapped while they still cover it.
        game.waitFor(byTag(GameTutorial::SPRITE_TAG));
        waitForOpenShutters(game);
        EXPECT_THAT(pilot.readPages(), HasSubstr("выручка"));
    }

    void sayHello() {
        openChat(game);
        game.tapAt(game.waitFor(byPicture("bg_elem_inputfield"))->boundsIn(nullptr).center());
        typeLine(game, kGreeting);
        game.waitFor(byTextPart(kGreeting));
        game.pressKey(Key::kEscape);
        // The chat has to be gone before pages are read, or the next step would tap on a screen
        // that it still covers.
        game.waitUntilGone(byTag(MenuChat::SPRITE_TAG));
        pilot.readPages();
    }

    // Ends on the map.
    void lookIntoTheMailAndTheClans() {
        enter(UFriends::kMailButtonTag, Constants::UISTATE_MAINPOCHT);
        pilot.readPages();
        backToCity();
        game.tap(byTag(MainCity::kPlayButtonTag));
        enter("buildst_artel", Constants::UISTATE_MAINARTEL);
        pilot.readPages();
        // The clans are entered from the map, and the way back leads to it. The map is part of the
        // city's room, so waiting for that room holds here too.
        backToCity();
    }

    // From the map, and back to it while there are capsules.
    void fightIn(int location, const std::string& queue) {
        // Reading the pages afterwards clears the screen for the next tap and adds their words to
        // allRead, where a test can still look for them.
        tapLocation(game, location);
        fight(queue);
        pilot.readPages();
    }

    // What a restart must keep.
    Value progress() {
        // Taken before and after a restart and compared as JSON text, so a field added here must
        // have a value that does not change with time or with a new login.
        TUser& user = game.user();
        const Value kept = Value::record({{"uid", user.ref_nick},
                                          {"level", user.level},
                                          {"coins", user.money_game},
                                          {"crystals", user.money_real},
                                          {"capsules", capsules()}});
        for (const char* name : {"battles", "bld_prizes_wins", "bo_games_wins", "quests_completed"})
            kept.set(name, GameDBv3::getUserSrvPropI(&user, name));
        return kept;
    }

    GameDriver game;
    // Declared after game because it is built from it: members are initialised in the order of
    // their declaration.
    Pilot pilot{game};

private:
    int capsules() { return game.user().getArtfCountByArtkTypes({Constants::ARTKTYPE_CAPSL}); }

    // The backlog holds what was said in order, a bubble that gave way to the next line included and that
    // line not again; it takes taps and scrolls, and closes by its button.
    void lookBackAtTheTalk() {
        const Query backlog = byTag(Backlog::kTag);
        waitForTalk(game);
        // Stops with the replacing line still in its bubble. That moment is needed for both checks
        // below: the replaced line is already in the backlog, the current one is not.
        readUntil(game, byTextPart(kReplacingLine));
        game.pressKey(Key::kUp);
        const Ref<Node> replaced = game.waitFor(byTextPart(kReplacedLine).inside(backlog));
        EXPECT_FALSE(game.sees(byTextPart(kReplacingLine).inside(backlog)));
        game.picture("first_hour_backlog");
        // The tap lands on a line of the list and Down follows it; either would show here if it
        // closed the backlog.
        game.tapAt(replaced->boundsIn(nullptr).center());
        game.pressKey(Key::kDown);
        game.wait(1000);
        EXPECT_TRUE(game.sees(backlog)) << "a tap on the list and Down leave it open";
        game.tapAt(kTalkCloseButton);
        game.waitUntilGone(backlog);
        // The talk must stand at the line where it was left: neither the keys nor the taps in the
        // backlog may have reached it.
        EXPECT_TRUE(game.sees(byTextPart(kReplacingLine).inside(kTalk))) << "the talk did not read on";
    }

    // A list longer than the screen is dragged through; the wheel leaves it where it is.
    void dragThroughTheChapters() {
        const Ref<Node> title = game.waitFor(byTextPart(kFirstTalkTitle));
        // Asks the node anew at each call, so the same title can be compared before and after
        // every movement.
        const auto top = [&] { return title->boundsIn(nullptr).y; };
        const double before = top();
        const Point grip = title->boundsIn(nullptr).center();
        game.moveTo(grip);
        // Both directions are tried, because a list that lies at one of its ends could not move
        // one way in any case.
        for (const double notches : {-3, 3}) {
            game.turnWheel(notches);
            game.wait(500);
            EXPECT_EQ(top(), before) << "the wheel moves nothing";
        }
        game.drag(grip, grip + Point{0, -150});
        game.wait(500);
        // A list that is already at its end cannot go up by 150 pixels. The drag is then tried
        // downwards, and one of the two must move it.
        if (top() == before) {
            game.drag(grip, grip + Point{0, 150});
            game.wait(500);
        }
        EXPECT_NE(top(), before) << "a drag moves the chapters";
    }

    // The pages must name the next step.
    void expectAdvice(const std::string& words) { EXPECT_THAT(pilot.readPages(), HasSubstr(words)); }

    // The battle is played first, so the last rt_init that the server has received is the one that
    // started it.
    void fight(const std::string& queue) {
        pilot.fight();
        EXPECT_EQ(game.server().commands("rt_init").back()["queue_id"].text(), queue);
    }

    // Returns as soon as the room is reached and leaves its pages open, so that the caller can
    // check their words or read them away.
    void enter(const std::string& button_tag, std::string_view room) {
        game.tap(byTag(button_tag));
        waitForRoom(game, room);
    }

    // Pages that greet the player in the city are read here, as they would lie over the buttons
    // that the next step taps.
    void backToCity(std::string_view button_key = "LABEL.RETURN_HOME") {
        game.tap(byKey(button_key));
        waitForRoom(game, Constants::UISTATE_MAINCITY);
        pilot.readPages();
    }
};

// Server and client both keep their data under home, so a second game with the same options goes
// on where the first stopped. The folder must outlive every game started from it.
GameOptions firstStartIn(const TempFolder& home) {
    const char* luck = std::getenv("APSIS_SEED");
    const unsigned seed = luck ? toInt(textToNumber(luck)) : 1;
    // One seed sets the luck of client and server and the hour of the start. Without APSIS_SEED it
    // is 1 and the clock starts at its default; with 3 it starts 2 * 12 = 24 hours later.
    return {.seed = seed,
            .server = {.database = home / "server.db", .seed = seed},
            .storage_folder = home / "client",
            .uid = "",
            // The buildings change their prizes with the hour.
            .wall_ms = ManualClock::kDefaultStart + (seed - 1) * kMsPerHour * 12};
}

TEST(FirstHour, LeadsFromStepToStepAndOutlivesARestart) {
    // Declared outside the first run, because both runs need the same folder.
    const TempFolder home;
    GameOptions options = firstStartIn(home);

    playInOwnProcess([&] {
        Sitting first(options);
        first.hearTheFirstTalk();
        first.takeBothLessons();
        first.sellTheFirstLoot();
        first.readTheFirstChapter();
        first.takeCapsulesFromTheYard();
        first.buyCapsules();
        first.doAQuest();
        first.visitTheFittingRoom();
        first.sellAgain();
        first.sayHello();
        first.lookIntoTheMailAndTheClans();
        first.fightIn(0, "def");
        // The answers to the last battle must be in before the level, the quests and the progress
        // are looked at.
        first.game.waitForServer();
        EXPECT_GE(first.game.user().level, 2);
        EXPECT_THAT(first.pilot.allRead(), HasSubstr("Новый уровень"));
        EXPECT_THAT(first.pilot.allRead(), HasSubstr(_l("TITLE.SELECTOR.CORP")))
            << "the corporation is chosen";
        EXPECT_EQ(first.progress()["quests_completed"], 1);
        // The first run is a process of its own and its memory ends with it, so the expected
        // values reach the second run through a file.
        std::ofstream(home / "progress.json") << toJson(first.progress());
    });

    options.wall_ms += kMsPerHour;
    Sitting second(options);
    // Compared before the second run does anything that could change the values.
    EXPECT_EQ(toJson(second.progress()), *readWholeFile(home / "progress.json"));
    second.pilot.readPages();
    // Once the pages are read, the first talk must not start again.
    EXPECT_FALSE(GameComix_v2::isScreenPlayActive());
    goToCity(second.game);
    second.pilot.readPages();
    second.game.tap(byTag(MainCity::kPlayButtonTag));
    second.game.waitFor(locationButton(0));
    // An empty text means that no page came within the time that readPages waits for one.
    EXPECT_EQ(second.pilot.readPages(), "") << "the map's tutorial is not repeated";
}

// Another pilot, who speaks to the server as a client of its own would.
server::ApiClient anotherPilot(GameDriver& game, const std::string& uid, const std::string& name,
                               std::vector<std::string> items) {
    // The client returned keeps a reference to this service, so it must not be used once the game
    // is gone.
    server::Service& service = game.server().service();
    service.preparePlayer(uid, veteran({.items = std::move(items), .name = name}));
    server::ApiClient pilot(
        [&service](const server::Request& request) {
            // The answer is returned right after handle, which works because the service calls
            // back before handle returns.
            server::Response answer;
            service.handle(request, [&answer](server::Response response) { answer = std::move(response); });
            return answer;
        },
        uid);
    pilot.logIn();
    return pilot;
}

// The one that the mail room shows, by its button.
void takeTheParcel(GameDriver& game) {
    game.tap(byKey("LABEL.READ_MAIL_BT"));
    game.waitFor(byTextPart("Посылка получена"));
    game.tap(byKey("OK"));
    game.waitUntilGone(question());
}

// One of the sender's spare parts, with a line.
void sendParcel(const server::ApiClient& sender, GameDriver& game, const std::string& message) {
    // The addressee is the user of the running game, who must be logged in by now. The sender
    // needs a stack of the spare part, which comes from the items given to anotherPilot.
    const Value parcel = Value::record({{"send_to_user_id", game.user().ref_nick},
                                        {"send_artf_id", sender.stack(kSparePart)["id"]},
                                        {"send_message", message}});
    ASSERT_EQ(sender.call("user_pochta", parcel)["exchanged"], 1);
}

TEST(FirstHour, ASkippedFirstTalkStillShowsTheWayToTheLesson) {
    const TempFolder home;
    Sitting newcomer(firstStartIn(home));
    GameDriver& game = newcomer.game;
    waitForTalk(game);
    game.tapAt(kTalkCloseButton);
    waitForRoom(game, Constants::UISTATE_MAINSTATION);
    newcomer.pilot.readPages();

    // The exit is refused while the talk is unread: a question comes up instead of the orbit. Its
    // OK brings the page that points to the way out, and only then does goToCity follow.
    game.tap(byTag(StationRoom::kExitButtonTag));
    EXPECT_THAT(*shownText(*game.waitFor(byKey("TUTORIAL.STEPS_READREQ_AUTTUTOR"))), HasSubstr("Кир"))
        << "the refusal hands the newcomer over to the instructor";
    game.tap(byKey("OK").inside(question()));
    EXPECT_THAT(newcomer.pilot.readPages(), HasSubstr(_l("LABEL.RETURN_ORBIT")));
    goToCity(game);
    EXPECT_THAT(newcomer.pilot.readPages(), HasSubstr("большую кнопку"));
    newcomer.takeLesson("noob", playCaption());
}

// The record in hand predates a parcel sent meanwhile: neither the mail button nor the mail room shows it
// until the record is next reloaded, as after a battle.
TEST(FirstHour, AParcelSentMeanwhileShowsAfterTheNextReloadAndItsMarkGoesOnceTaken) {
    const TempFolder home;
    Sitting newcomer(firstStartIn(home));
    GameDriver& game = newcomer.game;
    newcomer.pilot.readTalk();
    newcomer.pilot.readPages();
    const Query mail_button = byTag(UFriends::kMailButtonTag);
    // Sent after the game has logged in, so the record that the client holds cannot contain it.
    sendParcel(anotherPilot(game, "alisa", "Алиса", {"110"}), game, "Держи, пригодится!");

    game.tap(mail_button);
    waitForRoom(game, Constants::UISTATE_MAINPOCHT);
    newcomer.pilot.readPages();
    // Long enough for an answer to arrive, had the room asked the server; without the wait the
    // parcel's absence would prove little.
    game.wait(5000);
    EXPECT_TRUE(game.sees(byKey("LABEL.POCHTA_INFO_NOTH"))) << "the room asks for nothing as it opens";
    EXPECT_FALSE(game.sees(byText("Держи, пригодится!")));
    EXPECT_FALSE(game.sees(byPicture("uinfo_pochta2")));
    game.tap(byKey("LABEL.RETURN_HOME"));
    // The mail was opened from the station, so the way home leads back there and not to the city.
    waitForRoom(game, Constants::UISTATE_MAINSTATION);
    newcomer.pilot.readPages();
    goToCity(game);
    newcomer.pilot.readPages();
    // The battle serves here to have the record reloaded, which brings the parcel and the mark on
    // the mail button.
    newcomer.takeLesson("noob", playCaption());
    newcomer.pilot.readPages();

    game.waitFor(byPicture("uinfo_pochta2").inside(mail_button));
    game.tap(mail_button);
    waitForRoom(game, Constants::UISTATE_MAINPOCHT);
    newcomer.pilot.readPages();
    game.waitFor(byText("Держи, пригодится!"));
    EXPECT_TRUE(game.sees(byTextPart("Алиса"))) << "the sender is named";
    EXPECT_FALSE(game.sees(byKey("LABEL.POCHTA_INFO_NOTH")));
    game.picture("first_hour_parcel");

    // Adds up the counts of all stacks, so the parcel is noticed whether it joins a stack or makes
    // a new one.
    const auto spare_parts = [&] {
        int count = 0;
        for (const Ref<TArtifact>& item : game.user().getArtfsByArtkId(kSparePart)) count += item->count;
        return count;
    };
    const int before = spare_parts();
    takeTheParcel(game);
    EXPECT_EQ(spare_parts(), before + 1);
    // The parcel is taken, yet the mark stays for as long as this room is open; the check after
    // the return to the city sees it gone.
    EXPECT_TRUE(game.sees(byPicture("uinfo_pochta2").inside(mail_button)))
        << "the bar chose its look as it came";

    game.tap(byKey("LABEL.POCHTA_LASTNEWS"));
    game.waitFor(byTextPart("Турнирная арена открыта"));  // in the room where it was asked for

    // A page is an OK dialog whose button Escape does not press: the key opens the options over it.
    const Query page = byTag(GameTutorial::SPRITE_TAG);
    const Query menu = byTag(GamePause::kMenuTag);
    game.pressKey(Key::kEscape);
    game.waitFor(menu);
    game.pressKey(Key::kEscape);
    game.waitUntilGone(menu);
    EXPECT_TRUE(game.sees(page)) << "Escape closed a page";
    newcomer.pilot.readPages();
    // With no page and no menu left, the same key now leaves the room.
    game.pressKey(Key::kEscape);
    waitForRoom(game, Constants::UISTATE_MAINCITY);
    game.waitFor(byPicture("uinfo_pochta").inside(mail_button));
    EXPECT_FALSE(game.sees(byPicture("uinfo_pochta2")))
        << "the next room's mail button shows that nothing waits";
}

TEST(FirstHour, GoesOnAfterARestartBetweenTheLessons) {
    const TempFolder home;
    GameOptions options = firstStartIn(home);

    playInOwnProcess([&] {
        Sitting first(options);
        first.hearTheFirstTalk();
        first.takeLesson("noob");
        // The lesson's result has to be on the server before this process ends, or the second run
        // would not find it.
        first.game.waitForServer();
    });

    options.wall_ms += kMsPerHour;
    Sitting second(options);
    second.pilot.readPages();
    goToCity(second.game);
    second.pilot.readPages();
    second.game.tap(byTag(MainCity::kPlayButtonTag));
    second.pilot.readPages();
    // The lesson noob2 is not made up for after the restart: the play button leads to the map, and
    // the battle there goes to the queue def_noob.
    second.fightIn(0, "def_noob");
    // Looked for in all that was read, because fightIn has already read the page away and
    // expectAdvice would wait for a new one.
    EXPECT_THAT(second.pilot.allRead(), HasSubstr("стройку"));
    second.takeCapsulesFromTheYard();
    second.sellTheFirstLoot();
}

}  // namespace
}  // namespace apsis
