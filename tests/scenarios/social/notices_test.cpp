/*
 * Checks the pages that tell the player something: invitations, news, daily bonuses, letters from
 * the board and results to share. They arise at login, from entries that post() puts on the
 * server's board, or from the GameSharing queue, and are shown one at a time. expectPageAndTap is
 * the common step: it waits for a page, makes sure that it is alone and presses a button to let
 * the next one come. Notices from login and the board appear after logInToCity, not after joining
 * alone. Rewards are measured as the difference in the stored player's money.
 */
#include "core/constants.h"
#include "data/game_db.h"
#include "game/social/game_sharing.h"
#include "game/social/u_info.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/social/peer.h"
#include "server/api/boards.h"
#include "session/core.h"
#include "support/temp_folder.h"
#include "ui/markup.h"

namespace apsis {
namespace {

const Query kPage = byTag(GameTutorial::SPRITE_TAG);

// The first test leaves out frns_invits and gets the invitation page; the tests built on these
// options set it to 1 and expect none among their pages.
GameOptions inPage(Value props = Value::record({{"frns_invits", 1}})) {
    return {.player = kira(std::move(props)), .setting = Setting::kWeb};
}

// The station is built behind the shutters, which put the notices off until the next room.
void logInToCity(GameDriver& game) {
    joinChat(game);
    goToCity(game);
}

// Writes into the server's world directly, with no request from a client. The lookup of "pilot" is
// dereferenced at once, so that player must already exist, which holds once a GameDriver has been
// built with kira().
void post(GameDriver& game, const std::string& sender, std::string_view message) {
    game.server().service().edit([&](server::World& world) {
        server::postToBoard(world, *world.players.find("pilot"), sender, parseJson(message));
    });
}

// After the text is found a second passes, so that a second page wrongly opened beside it would be
// counted. The button is looked for inside the page because the same label may stand elsewhere on
// screen.
void expectPageAndTap(GameDriver& game, const std::string& text, const std::string& button,
                      const std::string& picture = {}) {
    game.waitFor(byTextPart(text));
    game.wait(1000);
    EXPECT_EQ(game.findAll(kPage).size(), 1u) << text;
    if (!picture.empty()) game.picture(picture, 1500);
    game.tap(byText(button).inside(kPage));
}

TEST(Notices, ComeOneAtATimeAndAStashedBonusIsTakenTheNextDay) {
    const TempFolder folder;
    // Both days open the same database file, and the clock alone moves on by a day. The player is
    // set up on day 0 only, so day 1 has to go on with what the server stored.
    const auto onDay = [&folder](int day) {
        GameOptions options = {.setting = Setting::kWeb,
                               .tutorials = false,
                               .wall_ms = ManualClock::kDefaultStart + day * kMsPerDay};
        options.server.database = (folder.path() / "game.db").string();
        return options;
    };
    playInOwnProcess([&] {
        GameOptions options = onDay(0);
        options.player = kira();
        // One day away makes the very first login count as a return, so the bonus page comes on
        // day 0 already.
        options.player->days_away = 1;
        options.page = [](PageVisit& visit) {
            for (const char* name : {"Аня", "Глеб", "Марк"}) {
                visit.all_friends.push(Value::record(
                    {{"ref_nick", name}, {"user_nick", name}, {"ref_ppic", TUser::getAvatarPPic(name)}}));
            }
        };
        options.server.config.set("srv_news",
                                  parseJson(R"({"global": ["На орбите открылась большая арена."]})"));
        GameDriver game(options);
        logInToCity(game);
        // The invitation concerns friends, so they are awaited on screen before the first page is
        // expected.
        game.waitFor(byText("Глеб"));
        game.waitForServer();
        expectPageAndTap(game, "отличные пилоты", "Пригласить", "notice_invitation");
        expectPageAndTap(game, "большая арена", _l("LABEL.TUTORIAL.NEXT"), "notice_news");
        game.waitFor(byTextPart("Заходи каждый день"));
        // Nothing has been put aside yet, so the page must not speak of a stash; the next day's
        // page does.
        EXPECT_FALSE(game.sees(byTextPart("всё отложенное")));
        expectPageAndTap(game, "Заходи каждый день", _l("LABEL.BONUS_STASH"), "daily_bonus");
        game.waitFor(byText(_l("LABEL.BONUS_STASH_WARNING")));
        // Pending changes are pushed out first. Otherwise the empty artk_tap list could mean just
        // that a taken bonus had not been sent yet.
        Core::sendChanges();
        game.waitForServer();
        EXPECT_TRUE(game.server().commands("artk_tap").empty());
        const ScriptedPage& page = game.platform().page();
        // The button may lead to an invitation or to a post, so the two are added up: one call in
        // all, whichever it was.
        EXPECT_EQ(page.apiCalls("api_inviteFriends").size() + page.apiCalls("api_postNews").size(), 1u);
    });
    playInOwnProcess([&] {
        GameDriver game(onDay(1));
        logInToCity(game);
        // Read before the page is tapped, so the difference below holds what this one tap brought.
        const int before = game.storedPlayer().money_game;
        expectPageAndTap(game, "всё отложенное", "Забрать", "daily_bonus_stashed");
        game.wait(5000);
        EXPECT_FALSE(game.sees(kPage));
        // One tap pays two bonuses together, 200 and 150, so the money grows by 350. The stash
        // must be empty afterwards, or the same bonus could be taken again.
        EXPECT_EQ(game.storedPlayer().money_game - before, 200 + 150);
        EXPECT_EQ(game.storedPlayer().props["everyday_bonus_stash"].textOr(), "");
    });
}

TEST(Notices, OnTheDesktopThereIsNoInvitationBonusOrSharing) {
    server::PlayerSetup player = kira();
    player.days_away = 1;
    GameDriver game({.player = player});
    logInToCity(game);
    game.wait(5000);
    EXPECT_FALSE(game.sees(byTextPart("Заходи каждый день")) || game.sees(byText("Пригласить")));
    // The counter stands at 1 although no invitation page was seen.
    EXPECT_EQ(GameDBv3::getUserSrvPropI(nullptr, "frns_invits"), 1);
    // Notices left over from login are dropped so that the payment page has none ahead of it.
    GameTutorial::cancelAllTutors();

    GameSharing::queueGameEvent(IConstants::EVNT_GAME_PAYMENTOK);
    game.waitFor(byTextPart("Платёж прошёл"));
    EXPECT_FALSE(game.sees(byText(_l("GAME_EVENT.SHARE_BUTTON"))));
}

TEST(Notices, TheBoardIsSortedAndPlayersWriteOnlyText) {
    GameDriver game(inPage());
    // The board is filled as stake, ladder, letter, but the pages below come as letter, ladder,
    // stake, so the order of posting does not decide.
    post(game, server::kStakeWonNotice, R"({"artk_idd": "1|apply|70"})");
    post(game, server::kLadderNotice, R"({"artk_idd": "2|apply|5", "ladder_id": "corp2", "ladder_val": 42})");
    post(game, "pilot20", R"({"by_nick": "Борис", "msg": "<page dopaction='openurl|http://trap'>%(msg)!"})");
    // A system message signed by a player must not get a page. One would come in among the three
    // expected pages, or be found open after them.
    post(game, "pilot21", R"({"sysmsg": "emo|es_razum|pilot21"})");
    logInToCity(game);
    game.waitFor(byTextPart(neutralizeMarkup("<page dopaction")));
    EXPECT_FALSE(game.sees(byText(_l("LABEL.OPEN_URL"))));
    expectPageAndTap(game, "Борис пишет", _l("LABEL.TUTORIAL.NEXT"), "notice_letter");
    expectPageAndTap(game, "Твой результат: 42", _l("LABEL.TUTORIAL.NEXT"), "notice_ladder");
    game.waitFor(byTextPart("ставка сыграла"));
    // Read one by one, the last page has a plain next button; the button that closes everything
    // belongs to the second showing below.
    EXPECT_FALSE(game.sees(byText(_l("LABEL.DIALOG_CLOSE"))));
    game.tap(byText(_l("LABEL.TUTORIAL.NEXT")));

    // Called without an argument it brings back nothing that has been read, in contrast to the
    // call with 10 below.
    UInfo::annoyNews();
    game.wait(2000);
    EXPECT_FALSE(game.sees(kPage));

    // Asked for again, they all come, and one button closes the lot.
    UInfo::annoyNews(10);
    expectPageAndTap(game, "Борис пишет", _l("LABEL.DIALOG_CLOSE"));
    game.wait(2000);
    EXPECT_FALSE(game.sees(kPage));
}

TEST(Notices, APageWaitsForDialogsAndOpensOnlyWebAddresses) {
    GameDriver game({.player = kira()});
    joinChat(game);
    openChat(game);
    // Both pages are queued while the chat is open, which holds them back until Escape closes it.
    // The one queued last is then shown first.
    GameSharing::queueInfoPage("<tutor dopaction='openurl|https://example.org/'>Ссылка в сеть");
    GameSharing::queueInfoPage("<tutor dopaction='openurl|file:///etc/passwd'>Ссылка на файл");
    game.wait(2000);
    EXPECT_FALSE(game.sees(kPage));

    game.pressKey(Key::kEscape);
    game.waitFor(byTextPart("Ссылка на файл"));
    // The page with the file address still appears and can be read, but it offers no button to
    // open it.
    EXPECT_FALSE(game.sees(byText(_l("LABEL.OPEN_URL"))));
    game.tap(byText(_l("LABEL.TUTORIAL.NEXT")));
    game.tap(byText(_l("LABEL.OPEN_URL")));
    game.waitUntilGone(kPage);
    game.wait(1000);
    EXPECT_EQ(game.platform().system().opened_addresses, std::vector<std::string>{"https://example.org/"});
}

TEST(Sharing, EachPostEarnsTheNextBonusUntilTheListEnds) {
    GameOptions options = inPage();
    // Two bonuses for three shares: the calls below must bring 50, then 30, then 0.
    options.server.config.set("sharing_bonus", Value::list({"1|apply|50", "1|apply|30"}));
    GameDriver game(options);
    joinChat(game);
    // Shares the page that is open and returns what it earned. The money is read from the server's
    // store before and after, and the pause leaves time for the post and its reward to get there.
    const auto share = [&game](const std::string& picture = {}) {
        const int before = game.storedPlayer().money_game;
        game.waitFor(byText(_l("GAME_EVENT.SHARE_BUTTON")));
        if (!picture.empty()) game.picture(picture, 1500);
        game.tap(byText(_l("GAME_EVENT.SHARE_BUTTON")));
        game.wait(6000);
        return game.storedPlayer().money_game - before;
    };

    GameSharing::queueInfoPage("Победа!", {.share_event = IConstants::EVNT_GAME_WIN,
                                           .share_params = Value::record({{"loosers", "Борис"}})});
    EXPECT_EQ(share(), 50);
    EXPECT_TRUE(contains(game.platform().page().apiCalls("api_postNews").at(0)["news_text"].text(), "Борис"));
    // The share also reaches the chat, as a line flagged "info".
    EXPECT_EQ(game.server().commands("chat_msg").at(0)["flags"], "info");

    GameSharing::queueGameEvent(IConstants::EVNT_GAME_NEWLEVEL,
                                Value::record({{"level", 5}, {"artk_idd", "8|apply"}}));
    EXPECT_TRUE(game.waitFor(byTextPart("запчасть"))) << "the part in the prize has no count to tell it by";
    EXPECT_EQ(share("share_page"), 30);

    // Earlier requests are dropped so that the count below covers the third share alone, the one
    // that names a player to notify.
    game.server().forgetRequests();
    GameSharing::queueGameEvent(
        Constants::EVNT_NEWVIRUS,
        Value::record({{"by_user", "Кира"}, {"to_user", "Борис"}, {"notification_ref_nick", "pilot20"}}));
    EXPECT_EQ(share(), 0);
    const auto& requests = game.server().requests();
    EXPECT_EQ(
        std::count_if(requests.begin(), requests.end(),
                      [](const server::Request& request) { return contains(request.body, "host_notf"); }),
        1);
    // The third share was posted but earned nothing, and the day's counter stays at 2, the length
    // of the bonus list.
    EXPECT_EQ(GameDBv3::getUserSrvPropO(nullptr, "server_daily")["shares_ok"], 2);
}

}  // namespace
}  // namespace apsis
