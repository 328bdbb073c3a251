/*
 * Feeds hand-made server messages to the chat and checks what it makes of them: the order of the
 * roster, the room a message lands in, the events sent out, and the name and picture shown for a
 * player. The fixture joins the chat with a real driver and then empties the roster and the
 * general room, so the exact orders and counts below come from the test's own messages. Those
 * messages go straight into MenuChat's static handlers, without passing through the server.
 */
#include "core/mixins.h"
#include "data/game_db.h"
#include "game/battle/main_battle.h"
#include "game/city/main_city.h"
#include "game/social/u_friends.h"
#include "scenarios/social/peer.h"

namespace apsis {
namespace {

class Presence : public testing::Test {
protected:
    // The clearing has to follow the join, since users and lines that arrive while joining would
    // upset the exact expectations.
    void SetUp() override {
        joinChat(game);
        MenuChat::chat_users.clear();
        MenuChat::getRoom(MenuChat::kGeneralRoom).messages.clear();
    }

    // A non-zero `update` marks the record as a change to a known user rather than an arrival,
    // which decides whether a listed user moves.
    static void add(const char* key, int level, int update = 0) {
        MenuChat::onServerMessage(
            Value::record({{"user_add", key},
                           {"user_info", Value::record({{"level", level}, {"inboy", 1}})},
                           {"upd", update}}));
    }
    static void say(const std::string& flags) {
        MenuChat::onServerMessage(
            Value::record({{"msg_add", Value::record({{"text", "hi"}, {"flags", flags}})}}));
    }
    static std::string order() {
        std::string keys;
        for (const Value& record : MenuChat::chat_users) keys += record["id"].text();
        return keys;
    }

    GameDriver game{{.player = veteran()}};
};

// Arrivals go to the front, but the level 1 player goes to the end, so a, b, n, c give "cban". An
// update of "a" leaves it in place, while a fresh arrival moves it to the front: "acbn". Removing
// "b" keeps its record where it was and only turns it offline.
TEST_F(Presence, KeepsRecordsInOrderAndNeverDeletesThem) {
    add("a", 5);
    add("b", 5);
    add("n", 1);
    add("c", 5, 1);
    EXPECT_EQ(order(), "cban");
    add("a", 5, 1);
    EXPECT_EQ(order(), "cban");
    add("a", 5);
    MenuChat::onServerMessage(Value::record({{"user_rem", "b"}}));
    EXPECT_EQ(order(), "acbn");
    EXPECT_TRUE(MenuChat::isUserOnline("a"));
    EXPECT_FALSE(MenuChat::isUserOnline("b"));
}

// Of the five flagged messages two reach the battle room and none the general one, or the count of
// 36 below would not hold. The general room may grow to 36 lines; the 37th cuts it to 30.
TEST_F(Presence, RoutesMessagesByTheirFlagsAndCutsRooms) {
    MainCity::last_battle.btl_id = "last";
    for (const char* flags : {"btl[def]", "btl[last]", "btl[other]", "btl[]", "hidden"}) say(flags);
    EXPECT_EQ(MenuChat::getRoom(MenuChat::kBattleRoom).messages.size(), 2u);

    const std::vector<Value>& general = MenuChat::getRoom(MenuChat::kGeneralRoom).messages;
    for (int line = 0; line < 36; ++line) say("");
    EXPECT_EQ(general.size(), 36u);
    say("");
    EXPECT_EQ(general.size(), 30u);
}

// The reply to a roster request is marked "initial". It must put the newest message first, send
// seven change events but no join event, and show no arrow on the chat button.
TEST_F(Presence, AnAnswerIsQuietButFillsTheCity) {
    std::vector<std::string> events;
    // The unary plus turns each constant into a plain pointer, so that the list has a single
    // element type.
    for (const char* event : {+Constants::EVENTID_RTU_CHANGE, +Constants::EVENTID_RT_CHATJOIN}) {
        zunMixins::GLOBAL_SUBSCRIBE(event, [&events](std::string_view name, const Value& data) {
            events.push_back(std::string(name) + data["state_inboy"].toText());
        });
    }
    MenuChat::onServerUsers(
        parseJson(R"({"initial": 1, "users": [{"user_add": "a", "user_info": {"inboy": 1}}],
                                          "messages": [{"msg_add": {"text": "1"}}, {"msg_add": {"text": "2"}}]})"));
    EXPECT_EQ(events, std::vector<std::string>(7, "RTUCHANGE0"));
    EXPECT_EQ(MenuChat::getRoom(MenuChat::kGeneralRoom).messages.front()["text"], "2");
    EXPECT_FALSE(game.sees(byPicture("tutorial_arrow").inside(byTag(MenuChat::CHATBT_TAG))));
}

// A one-letter nick is replaced by the bot nick for the player's id and stored, while a stranger
// without a nick shows as "...". A nick of 16 characters keeps its first 15 and gains dots.
TEST_F(Presence, NamesAndPicturesPlayers) {
    TUser& me = game.user();
    GameDBv3::setUserSrvPropS(&me, "war_nick", "я");
    EXPECT_EQ(UFriends::getUserWarNick(&me), MainBattle::getBotWarNick("pilot"));
    EXPECT_EQ(GameDBv3::getUserSrvPropS(&me, "war_nick"), MainBattle::getBotWarNick("pilot"));

    TUser& other = *TUser::reestrGetOrCreate("stranger");
    EXPECT_EQ(UFriends::getUserWarNick(&other), "...");
    GameDBv3::setUserSrvPropS(&other, "war_nick", "Шестнадцатьбукв!");
    EXPECT_EQ(UFriends::getUserWarNick(&other), "Шестнадцатьбукв...");
    GameDBv3::setUserSrvPropI(&other, "home_corporation", 0);
    EXPECT_EQ(UFriends::getRefpp4UserImg(&other), "res://corplogo1");

    other.ref_ppic = "/a.png";
    other.ref_ppic2 = "/big.png";
    other.flags = TUser::FLAG_IS_PAYER;
    other.stat_pochet_ttl = other.stat_login_ttl = GameDBv3::today_ttl;
    other.stat_clan = "clan";
    other.stat_clan_role = 9;
    // The index is the level passed in: 0 gives the bare picture, 1 every tag, 2 clan and
    // corporation, 3 the corporation alone.
    const char* const by_level[] = {"/a.png", "/a.png#SVIP#POCH1#CLANL#CORP1", "/a.png#CLANL#CORP1",
                                    "/a.png#CORP1"};
    for (int level = 0; level < 4; ++level)
        EXPECT_EQ(UFriends::getRefpp4UserImg(&other, level), by_level[level]);
    // With role 1 instead of 9 the clan tag disappears at level 2 and reads CLANM instead of CLANL
    // at level 1. The last argument picks the big picture, but the player's own "war_ppic" goes
    // before both.
    other.stat_clan_role = 1;
    EXPECT_EQ(UFriends::getRefpp4UserImg(&other, 2, 1), "/big.png#CORP1");
    GameDBv3::setUserSrvPropS(&other, "war_ppic", "/own.png");
    EXPECT_EQ(UFriends::getRefpp4UserImg(&other, 1, 1), "/own.png#SVIP#POCH1#CLANM#CORP1");
}

}  // namespace
}  // namespace apsis
