/*
 * Plays the city screen from the outside: a GameDriver logs a prepared player in, goToCity enters
 * the city, and the checks read what is on screen, in storage or in MainCity's static state. Input
 * comes as taps, as broadcasts on GLOBAL_BROADCAST that stand in for chat and story events, or as
 * direct calls on the city object. What the player owns and any server configuration must be set
 * before logIn. Game time is simulated, so a wait of minutes is counted on the game's clock.
 */
#include <gmock/gmock.h>

#include <set>

#include "assets/asset_man.h"
#include "assets/atlas_builder.h"
#include "base/number.h"
#include "core/i18n.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/city/panels/capsule_panel.h"
#include "game/social/menu_chat.h"
#include "game/story/game_comix.h"
#include "game/widgets/game_tutorial.h"
#include "scenarios/shop/shop_steps.h"
#include "session/core.h"
#include "support/city_steps.h"

namespace apsis {
namespace {

// In milliseconds, the unit of wait, waitFor and advance: 4.9 * kMinute is 294,000 ms.
constexpr double kMinute = 60'000;

const Query kOnlinePlayer = byPicture("online_player");
const Query kTutorialPage = byTag(GameTutorial::SPRITE_TAG);

// Raises the presence event inside the client, so no chat server takes part and the test decides
// the exact order of states. Without info the record still has its "info" key, but with an empty
// Value, which the city treats differently from a filled one.
void announce(const std::string& id, int state, const Value& info = {}) {
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RTU_CHANGE,
                                Value::record({{"id", id}, {"info", info}, {"state_inboy", state}}));
}

// Something on screen changes pixels where it lies: no picture covers it.
void expectDrawn(GameDriver& game, const Ref<Node>& node) {
    // A failed ASSERT returns from this helper alone; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(node);
    const Rect at = node->boundsIn(nullptr);
    const Pixels with = game.screenshot();
    // Hiding the node between two screenshots isolates what it contributes. If another picture
    // covers it entirely, both images are equal there and the count stays 0. Visibility is
    // restored before comparing, so the caller gets the node back as it was.
    node->setVisible(false);
    const Pixels without = game.screenshot();
    node->setVisible(true);
    int differing = 0;
    // The bounds are clipped to the screenshot, because a node may reach past its edge: one with x
    // = -10 and width 30 is compared over columns 0 to 19. A node wholly outside gives an empty
    // loop and therefore fails the check.
    for (int y = std::max(0, toInt(at.y)); y < std::min(with.height, toInt(at.bottom())); ++y) {
        for (int x = std::max(0, toInt(at.x)); x < std::min(with.width, toInt(at.right())); ++x)
            differing += with.argbAt(x, y) != without.argbAt(x, y);
    }
    EXPECT_GT(differing, 0) << "covered at " << at.x << ", " << at.y;
}

TEST(Hub, ShowsItsPanelsShipsAndOnlinePlayers) {
    GameDriver game({.gl = true, .player = veteran({.items = {"2x201", "204", "50", "53"}})});
    game.logIn();
    goToCity(game);
    useOwnedItem(game, 50);
    useOwnedItem(game, 53);

    // Matching "59:5" accepts each second from 59:59 down to 59:50, so the check does not hang on
    // the moment the label is read. The next line does the same for the countdown that starts just
    // under two hours.
    game.waitFor(byTextPart("59:5"));
    game.waitFor(byTextPart("01" + _l("LABEL.HOUR_SHORT") + ":59"));
    game.waitFor(kOnlinePlayer);
    expectDrawn(game, game.find(kOnlinePlayer));
    game.waitFor(byPicture("/city/ship_"), 3 * kMinute);
    game.picture("city", 7000);

    // One hour outlasts the shorter countdown and leaves the longer one about 59 minutes, so one
    // boost's picture must go while the other stays.
    game.clock().advance(60 * kMinute);
    game.wait(1100);
    EXPECT_FALSE(game.sees(byPicture("boost-experience")));
    EXPECT_TRUE(game.sees(byPicture("boost-magnet")));
}

TEST(Hub, RemembersTheChosenCapsule) {
    GameDriver game(
        {.player = veteran({.items = {"201", "204"}, .props = Value::record({{"ui_capartkid", 204}})})});
    game.logIn();
    EXPECT_EQ(goToCity(game)->selectedCapsule->artk->artikul_id, 204);

    game.tap(byPicture(TArtikul::getArtikulById(201)->icon_url));
    // The condition reads the stored player and not the panel, so the test leaves the city only
    // after the choice has been written down.
    game.waitUntil("the choice is saved",
                   [&] { return game.storedPlayer().props["ui_capartkid"].toInt() == 201; });

    // A trip to the station ends this city and builds a new one, so the last check sees a choice
    // that was restored, not one still held by the old screen.
    game.tap(byTag("city_tostation"));
    waitForRoom(game, Constants::UISTATE_MAINSTATION);
    EXPECT_EQ(goToCity(game)->selectedCapsule->artk->artikul_id, 201);
}

TEST(Hub, LaysOutTheCapsulePanelAndOpensTheFittingRoomFromTheLeftLeg) {
    GameDriver game(
        {.player = veteran({.items = {"201", "204"}, .props = Value::record({{"ui_capartkid", 201}})})});
    game.logIn();
    goToCity(game);

    // Climbs from the icon to the ancestor that is a direct child of the CapsulePanel. If no
    // ancestor qualifies, the loop runs out of parents, strip becomes null and the assertion below
    // stops the test.
    Ref<Node> strip = game.find(byPicture(TArtikul::getArtikulById(204)->icon_url));
    while (strip && !dynamic_cast<CapsulePanel*>(strip->parent())) strip = Ref<Node>(strip->parent());
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->position(), Point(225, 42));

    // Limits the picture searches to this panel, so that the same capsule art elsewhere in the
    // city cannot match.
    const Query panel = byNode(Ref<Node>(strip->parent()));
    const Rect body = game.find(byPicture("/capsules/ram-body").inside(panel))->boundsIn(nullptr);
    const Rect leg = game.find(byPicture("/capsules/ram-leg").inside(panel))->boundsIn(nullptr);
    // A point 3 px below the body's top edge, at its middle. The assertion that it lies outside
    // the leg keeps the tap meaningful: on an overlap the leg would answer it.
    const Point above_the_legs(body.center().x, body.top() + 3);
    ASSERT_FALSE(leg.contains(above_the_legs));
    game.tapAt(above_the_legs);
    // Nothing can be awaited when nothing should happen, so a second is given in which a wrong
    // transition would show.
    game.wait(1000);
    EXPECT_TRUE(MainCity::onStage()) << "the body is not the handle while there are legs";
    game.tap(byPicture("/capsules/ram-leg").inside(panel));
    waitForRoom(game, Constants::UISTATE_MAINZMOD);
}

TEST(Hub, WithoutCapsulesBlocksBattlesAndOffersFreeOnes) {
    GameDriver game({.player = veteran({.without_items = true})});
    game.logIn();
    goToCity(game);
    game.waitFor(kTutorialPage);
    game.picture("city_no_capsules", 4000);
    GameTutorial::cancelAllTutors();
    EXPECT_FALSE(game.sees(byTag(MainCity::kPlayButtonTag)));

    game.tap(byPicture("ugbt_stop"));
    game.waitFor(byTextPart("Лететь не на чем"));
    game.picture("city_no_capsules_page");
    game.tap(byText(_l("LABEL.TUTORIAL.NEXT")));
    game.waitUntilGone(kTutorialPage);

    // Taking the free capsules must swap the lock for the play button in the city already on
    // screen, without entering it again.
    game.tap(byText(_l("LABEL.MAIN_INFOPANEL.CAPSL_GET")));
    game.waitFor(byTag(MainCity::kPlayButtonTag));
    EXPECT_FALSE(game.sees(byPicture("ugbt_stop")));
}

TEST(Hub, DrawsPlayersUntilTheyFightOrLeave) {
    // A newcomer's city asks the chat for nobody.
    GameDriver game({.player = veteran({.props = Value::record({{"bo_games_wins", 0}})})});
    game.logIn();
    goToCity(game);
    game.wait(5000);
    // The capture others is evaluated once, when the lambda is made, and is the baseline of
    // players already there. Each call lets 1.2 seconds pass and returns the surplus: with 2 at
    // the start and 5 now it gives 3. The result is unsigned, so falling below the baseline would
    // give a huge number and fail the comparison.
    const auto drawn = [&, others = game.findAll(kOnlinePlayer).size()] {
        game.wait(1200);
        return game.findAll(kOnlinePlayer).size() - others;
    };
    const Value info = Value::record({{"capsl", 201}, {"nick", "<b>Ёж"}});

    // Neither may appear: "a" has a record but is fighting, "b" is idle but has no record to draw
    // from.
    announce("a", MenuChat::kInBattle, info);
    announce("b", MenuChat::kIdle);
    EXPECT_EQ(drawn(), 0U);
    // Four announcements make three capsules, since the second "a" refers to a player who is
    // already drawn.
    for (const char* id : {"a", "a", "b", "c"}) announce(id, MenuChat::kIdle, info);
    EXPECT_EQ(drawn(), 3U);
    // The chat's own notice that a player left carries no record: the player stays until thinned out.
    announce("a", MenuChat::kGone);
    // Of the three, "b" goes because it fights, while state -1 leaves "c" in place; with "a" still
    // there, two remain.
    announce("b", MenuChat::kInBattle, info);
    announce("c", -1, info);
    EXPECT_EQ(drawn(), 2U);
    // With a record the same state removes "a", leaving "c" alone.
    announce("a", MenuChat::kGone, info);
    game.picture("city_player_leaving", 500);
    EXPECT_EQ(drawn(), 1U);

    // "c" has had no news for over 31 seconds and is thinned out. "d" does bring a record, but a
    // player in the story is not drawn, so the count falls from 1 to 0.
    game.wait(31'000);
    announce("d", MenuChat::kInStory, info);
    EXPECT_EQ(drawn(), 0U);
}

// The drifting group is drawn at scale 1 on its layer, with the nick 100 px wide and 30 px below it.
TEST(Hub, WritesTheNickUnderADrawnCapsule) {
    GameDriver game({.player = veteran({.props = Value::record({{"bo_games_wins", 0}})})});
    game.logIn();
    goToCity(game);
    announce("a", MenuChat::kIdle, Value::record({{"capsl", 201}, {"nick", "Ёжик"}}));
    const Ref<Node> nick = game.waitFor(byText("Ёжик"));
    const Node& group = *nick->parent();
    EXPECT_EQ(group.scaleX(), 1);
    EXPECT_EQ(group.scaleY(), 1);

    // Measured in the group's own coordinates, so its drifting does not disturb the numbers. A
    // centre of 0 with a width of 100 means the nick runs from about -50 to 50 around the group's
    // origin.
    const Rect in_group = nick->boundsIn(&group);
    EXPECT_NEAR(in_group.width, 100, 0.5);
    EXPECT_NEAR(in_group.top(), 30, 0.5);
    EXPECT_NEAR(in_group.center().x, 0, 0.5);
    game.picture("city_online_player", 1500);
}

// Nicks that meet are drawn over each other as they come, none of them fading.
TEST(Hub, NicksOfDriftingPlayersKeepTheirLookWhereTheyMeet) {
    GameDriver game({.player = veteran({.props = Value::record({{"bo_games_wins", 0}})})});
    game.logIn();
    goToCity(game);
    const std::vector<std::string> nicks = {"Штурман", "Лисичка", "Метеор", "Винтик",
                                            "Вега",    "Искорка", "Тумблер"};
    // The nick serves as the id too, so the seven count as different players and each label can be
    // found by its text.
    for (const std::string& nick : nicks) {
        announce(nick, MenuChat::kIdle, Value::record({{"capsl", 201}, {"nick", nick}}));
    }
    game.wait(3000);
    // 120 samples at 500 ms watch the drift for one minute.
    constexpr int kSamples = 120;
    int crowded = 0;
    for (int sample = 0; sample < kSamples; ++sample, game.wait(500)) {
        std::vector<Rect> boxes;
        for (const std::string& nick : nicks) {
            const Ref<Node> label = game.find(byText(nick));
            // A player may be off the stage in some sample; that nick is left out of it.
            if (!label) continue;
            EXPECT_EQ(label->alpha(), 1) << nick;
            boxes.push_back(label->boundsIn(nullptr));
        }
        bool overlaps = false;
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                // Boxes that barely touch do not count: for labels 20 px high the common part must
                // be higher than 10 px. A sample adds at most 1 to crowded, however many pairs
                // meet.
                const Rect common = boxes[a].intersection(boxes[b]);
                overlaps = overlaps || (!common.empty() && common.height > boxes[a].height / 2);
            }
        }
        crowded += overlaps ? 1 : 0;
    }
    // Without a single meeting the alpha checks above would pass and prove nothing.
    EXPECT_GT(crowded, 0) << "the nicks met";
    game.picture("city_online_players");
}

TEST(Hub, SuggestsABattleAfterFiveIdleMinutes) {
    GameDriver game({.player = veteran()});
    game.logIn();
    goToCity(game);
    const Query suggestion = byText(_l("LABEL.ASK_STARTNEWBTL"));
    // Stops 6 seconds short of five minutes to show that the suggestion is not early; the waitFor
    // after it shows that it does come.
    game.wait(4.9 * kMinute);
    EXPECT_FALSE(game.sees(suggestion));
    game.waitFor(suggestion);
    game.picture("city_idle_suggestion");

    game.tap(byText(_l("OK")));
    game.waitFor(byTag(MainCity::BTLLOOK_SPRITE_TAG));
    game.waitUntilGone(suggestion);
    EXPECT_EQ(MainCity::last_battle.location, 0);
}

TEST(Hub, AnotherPlayersCityRunsNoHomeSteps) {
    GameDriver game({.player = veteran()});
    game.logIn();
    // Fetches the ratings that put other players into TUser's registry. The answer must have
    // arrived before reestrGet, or there is no host to visit.
    Core::requestUserRatings();
    game.waitForServer();
    TUser* host = TUser::reestrGet("pilot01");
    ASSERT_TRUE(host);

    // Entering the player's own city may have asked for ladders already, so the log is cleared and
    // the later check covers the visit alone.
    game.server().forgetRequests();
    bool ran = false;
    zunStateMan::startTransition(Constants::UISTATE_MAINCITY,
                                 {.after_transition = [&] { ran = true; }, .user = host});
    game.waitForScreen(Constants::UISTATE_MAINCITY);
    game.picture("city_of_a_friend", 2500);
    EXPECT_FALSE(MainCity::onStage()->isUserHome);
    EXPECT_FALSE(ran);
    EXPECT_THAT(game.server().commands("ladder_get"), testing::IsEmpty());

    // Coming back from the station must lead to the same host's city, not to the player's own.
    game.tap(byTag("city_tostation"));
    waitForRoom(game, Constants::UISTATE_MAINSTATION);
    EXPECT_EQ(goToCity(game)->currentUser, host);
}

TEST(Hub, LeadsANewcomerThroughBothTrainingBattles) {
    GameDriver game({.player = veteran()});
    game.logIn();
    goToCity(game);
    // Set before the broadcast, because the handler reads it to choose the training course.
    zunMixins::SINGLETONS.set("_NoobTutorAfterBoy", "noob");

    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_CITYAFTERBOY);
    game.waitFor(kTutorialPage);
    // An assertion, since the next line dereferences the pending battle.
    ASSERT_TRUE(MainCity::BATTLE2AUTOSTART);
    EXPECT_EQ(MainCity::BATTLE2AUTOSTART->queue, "noob2");
    GameTutorial::cancelAllTutors();

    // The second broadcast must start with no pending battle; otherwise the closing check would
    // find the one left by the first.
    MainCity::BATTLE2AUTOSTART.reset();
    zunMixins::GLOBAL_BROADCAST(Constants::EVENTID_RT_CITYAFTERBOY);
    game.waitFor(byTextPart("Трюм полон"));
    game.picture("city_tutorial", 4000);
    EXPECT_FALSE(MainCity::BATTLE2AUTOSTART);
}

TEST(Hub, FollowsASaleWithTheSpecialOfferOnceInFiveDays) {
    GameDriver game({.player = veteran()});
    game.server().service().config().set("omb_specials",
                                         Value::record({{"description", "Лицензия со скидкой"},
                                                        {"url_image", "/items/boost-licence.png"},
                                                        {"url_info", "/help/index.html"}}));
    game.logIn();
    const Ref<MainCity> city = goToCity(game);
    const Query next = byText(_l("LABEL.TUTORIAL.NEXT"));

    // Both passes report the same sale, and little game time lies between them. The first starts
    // the offer's cooldown, so the second must go from the result straight to the tally.
    for (const bool with_offer : {true, false}) {
        city->onEnterCityAfterBoGames(Value::record({{"omb_list", "2x101"}, {"total_real", 4}}));
        game.waitFor(byTextPart("Твоя выручка: 4"));
        if (with_offer) {
            game.picture("city_sale_result");
            game.tap(next);
            game.waitFor(byTextPart("Лицензия со скидкой"));
            game.picture("city_special_offer");
        }
        // Closes the offer in the first pass and the sale result itself in the second.
        game.tap(next);
        // The limit of one second makes an unexpected page in between fail the test.
        game.waitFor(byTextPart("+4 в зачёт"), 1000);
        // Let the message vanish, or the next pass could be satisfied by the old one.
        game.waitUntilGone(byTextPart("+4 в зачёт"));
    }
}

// The hash of "cdo" and U+8054 is -2147483648, whose remainder of 42 is that of 2^31.
TEST(Hub, KeepsTheOffersCooldownUnderTheRemainderOfItsHash) {
    GameDriver game({.player = veteran()});
    // Joined in the order url_info, url_image, description, the three texts give the hashed
    // string.
    game.server().service().config().set(
        "omb_specials", Value::record({{"url_info", "c"}, {"url_image", "d"}, {"description", "o\u8054"}}));
    game.logIn();
    const Ref<MainCity> city = goToCity(game);
    city->onEnterCityAfterBoGames(Value::record({{"omb_list", "2x101"}, {"total_real", 4}}));
    game.waitFor(byTextPart("Твоя выручка: 4"));
    // 42 * 51,130,563 is 2,147,483,646, so 2^31 leaves 2, the suffix of this key. A missing key
    // would yield the default 0 and fail. The cooldown is already stored while the sale's text is
    // up, before the offer's page is opened.
    EXPECT_GT(zunMixins::HOST->hostGetPersistentValue("timeutil", "_omb_specials_2", 0).toNumber(), 0);
}

// The choice is read from MainCity's static field, so it can be checked from the shop with no city
// on stage.
TEST_F(Shopping, ABoughtCapsuleBecomesTheCitysChoice) {
    arrive({.items = {"201"}, .money_game = 1000});
    openShop();
    tapTile(kSwift);
    answer("LABEL.MAG_ACTION_BUY");
    game->waitUntil("it is selected", [] { return MainCity::selectedCapsule_last_artkid == kSwift; });
}

TEST(Hub, ItsButtonsFlickerInTurnToTheBeat) {
    GameDriver game({.player = veteran()});
    game.logIn();
    goToCity(game);
    const std::string tags[] = {MainCity::kPlayButtonTag, "city_magbt", "city_selkbt",
                                MainCity::kFittingButtonTag};
    // Collects tags over many polls, because the buttons take turns and need not flicker together.
    // A button counts once it has been seen with a filter set, and a repeated turn changes nothing
    // in the set.
    std::set<std::string> flickered;
    game.waitUntil(
        "each has had its turn",
        [&] {
            for (const std::string& tag : tags) {
                for (const Ref<Node>& button : game.findAll(byTag(tag))) {
                    if (button->filter()) flickered.insert(tag);
                }
            }
            return flickered.size() == std::size(tags);
        },
        60'000);
}

TEST(Hub, TheFirstSaleContinuesTheStoryAtTheStation) {
    GameDriver game({.player = veteran({.props = Value::record({{"bo_games_wins", 1}})})});
    game.logIn();
    goToCity(game)->onEnterCityAfterBoGames(Value::record({{"omb_list", "2x101"}, {"total_real", 4}}));
    game.waitFor(kTutorialPage);
    // After the first win the story's page takes the place of the usual sale result.
    EXPECT_FALSE(game.sees(byTextPart("Твоя выручка")));
    GameTutorial::cancelAllTutors();
    game.tap(byTag("city_tostation"));
    game.waitUntil("the talk starts", [] { return GameComix_v2::isScreenPlayActive(); });
}

TEST(Hub, ItsAtlasHasRoomToSpare) {
    GameDriver game({.player = veteran()});
    game.logIn();
    std::map<std::string, double> filled;
    for (const auto& [address, atlas] : MainCity::mainui_atlass_map().image_atlas) {
        const Ref<Texture> picture = zunAssetMan::assetTexture(address);
        ASSERT_TRUE(picture) << address;
        // Adds the picture's share of one atlas's area: a picture half a side wide and a quarter
        // high adds 0.125. A new atlas name starts at 0.
        filled[atlas] += picture->width() * picture->height() / std::pow(AtlasBuilder::kDefaultSide, 2);
    }
    // Packing leaves gaps, and a picture that finds no room stops the login.
    for (const auto& [atlas, share] : filled) EXPECT_LT(share, 0.75) << atlas;
}

}  // namespace
}  // namespace apsis
