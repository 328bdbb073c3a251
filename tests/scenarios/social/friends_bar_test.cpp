/*
 * Drives the friends bar and the user card and checks which tiles, buttons and figures they show.
 * Friends come from the page visit filled by addFriends, active players from what a Peer
 * announces, and the top list from Core::ratings_list matched against the TUser registry. The
 * tests switch views with the friend_icon pictures and find a player by the tag on the tile.
 * GameOptions choose the surroundings, such as a web page, a phone or a kiosk, and with them what
 * the bar offers. Most steps need joinChat first, while the top list is tested after a plain
 * login.
 */
#include "core/configs.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "data/game_db.h"
#include "display/container_tags.h"
#include "game/shop/menu_bank.h"
#include "game/social/friends/friend_entries.h"
#include "game/social/u_friends.h"
#include "scenarios/social/peer.h"
#include "session/core.h"
#include "session/game_server.h"

namespace apsis {
namespace {

// A tile that shows a player carries that player's tag.
const Query kTiles = {"a player's tile", [](Node& node) {
                          const Ref<UISprite> sprite = dynamic_cast<UISprite*>(&node);
                          if (!sprite) return false;
                          const std::vector<std::string> tags = ContainerTags::containerTags(sprite);
                          // What follows the prefix is the player's key, as in
                          // "useravat_rt1pilot01", so the prefix alone finds a player's tile
                          // whoever it shows.
                          return std::any_of(tags.begin(), tags.end(), [](const std::string& tag) {
                              return tag.starts_with("useravat_");
                          });
                      }};

// Three friends who play, of whom only the first is in the chat, and thirty who do not.
void addFriends(PageVisit& visit) {
    visit.app_friends = Value::list({"pilot01", "pilot20", "pilot21"});
    for (int i = 0; i < 30; ++i) {
        const std::string id = "outsider" + std::to_string(i);
        visit.all_friends.push(
            Value::record({{"ref_nick", id}, {"user_nick", "Друг"}, {"ref_ppic", TUser::getAvatarPPic(id)}}));
    }
}

// Parks the pointer at a fixed spot and lets a second pass, so that positions are not read in the
// middle of a slide.
void awaitSlide(GameDriver& game) {
    game.moveTo({683, 300});
    game.wait(1000);
}

// The panel exists whether open or shut, so its position decides: open means that its bottom edge
// lies within the stage, shut that it hangs below. The call moves the pointer and lets a second
// pass, so it is not a mere look.
bool isListOpen(GameDriver& game) {
    awaitSlide(game);
    return game.waitFor(byPicture("friend_panel"))->boundsIn(nullptr).bottom() <= zunConfigs::STAGE_H;
}

TEST(FriendsBar, ShowsThreeViewsAndKeepsItsStateFromRoomToRoom) {
    GameDriver game(
        {.page = &addFriends, .player = kira(Value::record({{"frns_invits", 1}})), .setting = Setting::kWeb});
    joinChat(game);
    EXPECT_FALSE(isListOpen(game));

    game.tap(byPicture("friend_icon1"));
    EXPECT_TRUE(isListOpen(game));
    EXPECT_EQ(game.findAll(kTiles).size(), 4u);
    EXPECT_EQ(game.findAll(byPicture("mark_plus")).size(), 4u);
    EXPECT_EQ(game.findAll(byPicture("friend_online")).size(), 2u);
    // The first friend is in the chat, and his tile's key has "rt1" before the "pilot01" given in
    // addFriends.
    game.tap(byTag("useravat_rt1pilot01"));
    game.waitFor(byPicture("defbt_visit"));
    EXPECT_FALSE(game.sees(byPicture("defbt_duel")));
    game.picture("friends");

    game.tap(byPicture("mark_plus"));
    // The call to the network may come some time after the tap, so it is waited for instead of
    // checked at once.
    game.waitUntil("the network invites",
                   [&] { return !game.platform().page().apiCalls("api_inviteFriends").empty(); });

    game.tap(byPicture("friend_icon2"));
    // The top list first shows that it is loading; the button awaited next marks the finished
    // list.
    game.waitFor(byText(_l("LABEL.RATING_IN_LOAD")));
    game.waitFor(byText(_l("LABEL.CORPSTAT_BT")));
    awaitSlide(game);
    game.picture("friends_top");
    game.tap(byPicture("page_next"));
    // The button belongs to the first page of the list, so its absence shows that the page was
    // really turned.
    EXPECT_FALSE(game.sees(byText(_l("LABEL.CORPSTAT_BT"))));

    goToCity(game);
    // The list was left open on the top view, and the change of room must keep both; the next tap
    // relies on that view still being the current one.
    EXPECT_TRUE(isListOpen(game));
    EXPECT_EQ(game.findAll(kTiles).size(), 8u);
    // This is the view already in use, so the tap shuts the list instead of switching to another
    // view.
    game.tap(byPicture("friend_icon2"));
    EXPECT_FALSE(isListOpen(game));
    EXPECT_FALSE(game.sees(byPicture("defbt_active")));
    zunMixins::GLOBAL_BROADCAST(IConstants::EVNT_USER_FRENDSUPDATED);
    EXPECT_TRUE(game.sees(byPicture("defbt_active"))) << "a rebuild marks the view's switch, open or shut";
}

TEST(FriendsBar, AKioskLeadsNowhereAndAPhoneHasNoList) {
    // The kiosk game gets its own process so that nothing it sets up reaches the phone game below.
    // The working folder is the one option that makes it a kiosk.
    playInOwnProcess([] {
        GameDriver game({.player = kira(), .working_folder = "/games/apsis-vmm"});
        joinChat(game);
        EXPECT_FALSE(game.sees(byTag(UFriends::kMailButtonTag)) ||
                     game.sees(byTag(UFriends::kBankButtonTag)));
        game.tap(byPicture("friend_icon2"));
        game.tap(kTiles);
        // A button that must not come cannot be waited for, so a fixed pause gives it the chance
        // to appear before the check.
        game.wait(500);
        EXPECT_FALSE(game.sees(byPicture("defbt_spy")));
        openChat(game);
        tapRow(game, byText("Искра"));
        game.wait(500);
        EXPECT_FALSE(game.sees(byText(_l("LABEL.CHATACTION_MSG"))));
    });
    GameDriver game({.player = kira(), .setting = Setting::kMobile});
    joinChat(game);
    EXPECT_FALSE(game.sees(byPicture("friend_panel")) || game.sees(byPicture("friend_icon2")));
    game.picture("friends_mobile");
    // The game has to run on for a while without a friends bar and still open its chat; openChat
    // is itself the check here.
    game.wait(15'000);
    openChat(game);
}

TEST(FriendsBar, InDebugModeEveryTileOffersEverythingAndTheChatABan) {
    GameDriver game({.player = kira()});
    joinChat(game);
    // The switch is set after joining but before the bar and the chat are opened, so both are
    // opened in debug mode.
    zunConfigs::IS_DEBUG = 1;
    game.tap(byPicture("friend_icon3"));
    // This is the player's own tile, and even it offers all three actions. In the tests without
    // debug mode a friend's tile offers a visit but no duel, and an active stranger's a duel but
    // no visit.
    game.tap(byTag("useravat_" + MenuChat::getCurrentRtUserId()));
    for (const char* style : {"defbt_visit", "defbt_duel", "defbt_spy"}) game.waitFor(byPicture(style));

    openChat(game);
    tapRow(game, byText("Искра"));
    game.tap(byText("BAN: 1 day"));
    // The ban action has already put its text into the field, so an empty line adds nothing and
    // just sends it. The text names the player by nick for readers and by id, pilot01, in the
    // command.
    typeLine(game, "");
    EXPECT_EQ(game.server().commands("chat_msg").at(0)["text"],
              "Игрок Искра забанен на день /cmd:ban(pilot01),ts24,XZ");
}

TEST(FriendsBar, FollowsTheActivePlayersAndNeedsNoFriends) {
    GameDriver game({.player = kira()});
    joinChat(game);
    // No friends were given to this game, so the friends view has no switch, while the view of
    // active players still works.
    EXPECT_FALSE(game.sees(byPicture("friend_icon1")));
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    const Query tile = byTag("useravat_" + boris.key());
    game.tap(byPicture("friend_icon3"));
    // The player's own tile shows that the view has been filled; without this wait the missing
    // tile of boris could just mean that it was still empty.
    game.waitFor(byTag("useravat_rt1pilot"));
    EXPECT_FALSE(game.sees(tile));

    // Joining was not enough to be listed. The announced kills make boris an active player, and
    // his tile appears without the view being opened again.
    boris.announce(R"({"kills1h": 99})");
    game.tap(tile);
    game.waitFor(byPicture("defbt_duel"));
    EXPECT_FALSE(game.sees(byPicture("defbt_visit")));
}

TEST(FriendsBar, KeepsTheActivePlayersInTheRegistryUnderTheirChannels) {
    GameDriver game({.player = kira()});
    joinChat(game);
    Peer boris(game, "boris", R"({"nick": "Борис"})");
    boris.announce(R"({"kills1h": 99, "killsir": 3})");
    game.tap(byPicture("friend_icon3"));
    game.waitFor(byTag("useravat_" + boris.key()));

    const TUser* record = TUser::reestrGet("df_" + boris.client.channel());
    ASSERT_TRUE(record);
    // The record is filed under the channel and its own ref_nick stays empty; code that needs the
    // player must read the invit_ fields, where the key, channel and nick are kept.
    EXPECT_EQ(record->ref_nick, "");
    EXPECT_EQ(record->ref_ppic, TUser::getAvatarPPic("boris"));
    EXPECT_EQ(record->anydata["invit_id"], boris.key());
    EXPECT_EQ(record->anydata["invit_rwc"], boris.client.channel());
    EXPECT_EQ(record->anydata["invit_nick"], "Борис");
    // The announced "kills1h" is stored under "kills", whereas "killsir" keeps its name.
    EXPECT_EQ(record->anydata["kills"], 99);
    EXPECT_EQ(record->anydata["killsir"], 3);
}

// Only two entries that the registry holds change places; one that it lacks keeps its own.
TEST(FriendsBar, TheTopListSortsOnlyThePlayersThatTheRegistryHolds) {
    GameDriver game({.player = kira()});
    game.logIn();
    // The first element spells out std::pair, which fixes the type for the bare braces after it.
    // The less experienced player comes first, so the right order cannot arise without a swap.
    for (const auto& [ref_nick, experience] : {std::pair{"anna", 1}, {"cyril", 2}}) {
        TUser& user = *TUser::reestrGetOrCreate(ref_nick);
        user.ref_nick = ref_nick;
        user.load_level = GameDBv3::TUSER_LOADLEVEL_SHORT;
        user.expirience = experience;
    }
    Core::ratings_list = {"anna", "nobody", "cyril"};
    std::vector<std::string> order;
    // An entry that the registry lacks has a null user and is written as "-", which keeps its
    // place visible in the comparison.
    for (const FriendEntry& entry : topPlayers()) order.push_back(entry.user ? entry.user->ref_nick : "-");
    // With experience 1 and 2, anna and cyril trade places 0 and 2, and "nobody" stays at place 1.
    EXPECT_EQ(order, (std::vector<std::string>{"cyril", "-", "anna"}));
}

TEST(FriendsBar, TellsAnOnlineFriendWhoIsNotPlayingOnce) {
    const auto page = [](PageVisit& visit) {
        addFriends(visit);
        visit.app_friends.push("sleeper");
        visit.online_friends = Value::record({{"online_users", Value::list()}});
        // Three friends are online, but one alone qualifies: pilot01 is already in the chat,
        // outsider1 does not play, and sleeper plays but is not here.
        for (const char* id : {"pilot01", "sleeper", "outsider1"}) {
            visit.online_friends["online_users"].push(
                Value::record({{"refnick", id}, {"fname", "Ян"}, {"lname", "Орлов"}}));
        }
    };
    GameDriver game({.page = page, .player = kira(), .setting = Setting::kWeb});
    game.server().service().preparePlayer("sleeper", {});
    // The sleeper is prepared before the clock moves, so by the time the player joins that record
    // is two hours old.
    game.clock().advance(2 * kMsPerHour);
    joinChat(game);
    game.wait(11 * kMsPerMinute);

    // The online list was asked for three times and named the sleeper each time, yet one notice is
    // expected below: repeats must not tell the friend again.
    EXPECT_EQ(game.platform().page().apiCalls("api_getFriendsOnline").size(), 3u);
    std::vector<std::string> notices;
    for (const server::Request& request : game.server().requests()) {
        // The body is percent-encoded. The plain marker can be found in it as it is, but the
        // Cyrillic name checked below shows only after decoding.
        if (contains(request.body, "host_notf")) notices.push_back(percentDecode(request.body));
    }
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(contains(notices.front(), "sleeper") && contains(notices.front(), "Орлов"))
        << notices.front();
}

TEST(UserCard, FollowsTheRecordAndFliesOffItsChanges) {
    server::PlayerSetup player = kira(Value::record({{"battles_htot_win", 3}}));
    player.money_game = 12400;
    player.money_real = 85;
    GameDriver game({.player = player});
    joinChat(game);
    goToCity(game);
    EXPECT_TRUE(game.sees(byText("3").inside(byPicture("icon_arena"))));
    game.tap(byText("12400"));
    // The label holds its line break as markup, while the text on screen holds a real one, so it
    // is converted before comparing.
    game.waitFor(byText(replaceAll(_l("HINT.MONEY_GAME"), "<br>", "\n")));
    game.tap(byText("5"));
    game.waitFor(byTextPart("До следующего"));

    // The change of 50 takes the 12400 from the setup to the 12450 checked below, so the card must
    // show both the flying difference and the new total. The second item gives no count.
    Core::tapArtikul("1|apply|50");
    Core::tapArtikul("110|loot");
    game.waitFor(byText("+50"));
    game.waitFor(byText("+1"));
    EXPECT_TRUE(game.sees(byText("12450")));
    GameServer::userAddExp(nullptr, 20);
    game.waitFor(byText("+20"));
    game.picture("user_card", 300);

    game.tap(byPicture("ua_ppic"));
    game.waitFor(byTag("urate_loading"));
    game.tapAt({20, 400});
    game.waitUntilGone(byTag("urate_loading"));
    // The first figure needed one tap for its hint; here two taps on the other figure must end in
    // the bank.
    for (int tap = 0; tap < 2; ++tap) game.tap(byText("85"));
    game.waitFor(byTag(MenuBank::SPRITE_TAG));
}

}  // namespace
}  // namespace apsis
