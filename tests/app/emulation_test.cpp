// What the desktop and mobile builds do in place of a hosting page.
#include <gmock/gmock.h>

#include "app/host/view_core.h"
#include "audio/host_specials.h"
#include "core/configs.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "data/constants.h"
#include "game/shop/menu_bank.h"
#include "game/social/u_friends.h"
#include "scene/debug_console.h"
#include "support/game_driver.h"

namespace apsis {
namespace {

// The query of the last statistics hit, as "key=value" in its order, without the random end.
std::vector<std::string> lastHit(GameDriver& game) {
    game.wait(50);
    std::vector<std::string> pairs;
    for (const server::Request& request : game.server().requests()) {
        if (request.path() != "/collect") continue;
        // Emptied for each hit, so the pairs of the last one remain. Without a hit the result is
        // empty.
        pairs.clear();
        const Form query = request.form();
        for (const auto& [key, value] : query.fields()) {
            if (key != "z") pairs.push_back(key + "=" + value);
        }
    }
    return pairs;
}

TEST(Analytics, AHitSurvivesItsQueryAndAnEventArrivesAsAPage) {
    GameDriver game({.player = veteran()});
    game.logIn();
    game.wait(5000);

    // The page holds the separators of a query and a line break. Sent unescaped, its ni=1 would
    // arrive as a field of its own and dp would end at the ampersand.
    zunMixins::STAT_HIT({.manual = true, .page = "warn/a&ni=1#b\nc", .user_session = true});
    EXPECT_THAT(lastHit(game), testing::ElementsAre("v=1", "tid=UA-0-0", "cid=pilot", "ds=exe", "t=pageview",
                                                    "dh=localhost", "dp=/tev_exe/warn/a&ni=1#b\nc",
                                                    "dt=/tev_exe/warn/a&ni=1#b\nc", "sc=start"));
    // An event without a page is sent under the page _zzz, and here ni=1 must be a real field.
    zunMixins::STAT_HIT({.event_int = 1});
    EXPECT_THAT(lastHit(game), testing::IsSupersetOf({"dp=/tev_exe/_zzz", "ni=1"}));
}

class Rating : public testing::TestWithParam<int> {};

TEST_P(Rating, IsAskedForAtTheStationFromTheFifthLaunchOnMobile) {
    const int launch = GetParam();
    GameDriver game({.player = veteran(), .setting = Setting::kMobile});
    // Records one launch fewer than the parameter, because the game's own start adds the last one.
    // For 5, four are recorded here and usesCount() ends at 5.
    for (int earlier = 1; earlier < launch; ++earlier) game.platform().rating().recordLaunch();
    game.clock().advance(3 * kMsPerDay);
    game.logIn();
    game.waitForScreen(Constants::UISTATE_MAINSTATION);
    game.wait(1000);

    EXPECT_EQ(game.platform().rating().usesCount(), launch);
    const std::vector<Question>& asked = game.platform().system().asked_questions;
    // The fourth launch asks nothing and the fifth asks once. The assertion has to come first,
    // since the loop below checks nothing when the list is empty.
    ASSERT_EQ(asked.size(), launch < 5 ? 0U : 1U);
    for (const Question& question : asked) EXPECT_EQ(question.title, _l("RATEME.TITLE"));
}

INSTANTIATE_TEST_SUITE_P(Launch, Rating, testing::Values(4, 5));

TEST(Desktop, AMaximizedWindowGoesFullscreenAndOneActivationEndsThePause) {
    GameDriver game({.player = veteran()});
    game.logIn();
    HeadlessWindow& window = game.platform().window();
    zunHostSpecials::fullscreenToggle(-1);
    window.maximize();
    window.setActive(false);
    // The maximizing and the loss of focus are both handled in this one tick. If they counted as
    // two pauses, the single activation below would not end the pause.
    game.tick();
    EXPECT_TRUE(window.isFullscreen());
    EXPECT_TRUE(zunHostSpecials::isHostPaused());
    window.setActive(true);
    game.tick();
    EXPECT_FALSE(zunHostSpecials::isHostPaused());
}

TEST(Desktop, OptionsSurviveAFileThatIsDamagedAndCannotBeWritten) {
    GameDriver game({.player = veteran()});
    // The JSON breaks off after the colon. Reading it must not stop the start: the volume takes
    // its default and the failure shows only in the log.
    ASSERT_TRUE(game.platform().storage().writeFile("effects.js", R"({"sfxm": )"));
    game.logIn();
    EXPECT_EQ(zunHostSpecials::enableSfxM(), zunHostSpecials::DEFAULT_SND_VOLUME);
    EXPECT_THAT(DebugConsole::allLog(), testing::HasSubstr("ExeSetup: Error parsing JSON"));

    game.platform().storage().writable = false;
    // The setter still returns the new state when the file cannot be written, and the failed save
    // is logged.
    EXPECT_EQ(zunHostSpecials::enableSfxM(zunHostSpecials::HSOPT_STATE_40), zunHostSpecials::HSOPT_STATE_40);
    EXPECT_THAT(DebugConsole::allLog(), testing::HasSubstr("cannot save effects.js"));
}

TEST(Desktop, APageWithoutAnAddressIsTheGroupPageInTheGamesLanguage) {
    GameDriver game({.player = veteran()});
    game.logIn();
    DataProvider_IFrame& page = *ViewCore::instance()->iframe_datap;
    page.js_api_openPage(DataProvider_IFrame::CONST_PAGE_ANY, Value::record({{"url", "http://a/b?c=d"}}));
    // No address is given here, so the group page is opened with the language appended to its
    // address.
    page.js_api_openUserProfile("alice");
    const std::vector<std::string>& opened = game.platform().system().opened_addresses;
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[0], "http://a/b?c=d");
    EXPECT_EQ(opened[1], settings().address(settings().game_group_url) + "?lang=ru");
    // Starts as a failure, so the check also fails if the service never calls back. The status is
    // read straight after handle(), so the answer must come within that call.
    server::Status served = server::Status::kNotFound;
    game.server().service().handle(LocalServer::requestFor(opened[1]),
                                   [&](const server::Response& response) { served = response.status; });
    EXPECT_EQ(served, server::Status::kOk);
}

class Kiosk : public testing::TestWithParam<bool> {};

TEST_P(Kiosk, LeavesOutWhatLeadsAwayFromTheStory) {
    const bool is_kiosk = GetParam();
    // Both folders end in game-vmm, so the ending alone does not make a kiosk. The first -vmm lies
    // at index 9 in the one that counts and at index 0 in the one that does not.
    GameDriver game({.player = veteran(), .working_folder = is_kiosk ? "/opt/game-vmm" : "-vmm/game-vmm"});
    game.logIn();
    game.waitForScreen(Constants::UISTATE_MAINSTATION);
    game.wait(3000);
    for (const Query& button : {byTag(UFriends::kBankButtonTag), byTag(UFriends::kMailButtonTag),
                                byText(_lh("LABEL.RETURN_ORBIT")), byText(_l("LABEL.INVENTORY"))}) {
        EXPECT_EQ(game.sees(button), !is_kiosk) << button.description;
    }

    // Opens the menu without its button, so a kiosk has to refuse inside the call too and not just
    // hide the button.
    MenuBank::openBankMenu();
    game.wait(3000);
    EXPECT_EQ(game.sees(byTag(MenuBank::SPRITE_TAG)), !is_kiosk);
    // Tried in the kiosk alone, where the return value tells that the visit was refused.
    if (is_kiosk) EXPECT_FALSE(UFriends::visitFriendWithLoad("pilot"));
}

INSTANTIATE_TEST_SUITE_P(Folder, Kiosk, testing::Bool());

}  // namespace
}  // namespace apsis
