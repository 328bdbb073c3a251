/*
 * Lets players act on one another through posts, parcels, ladders, clans, dice and a shared store,
 * and checks what ends up in the records of both sides. Commands go through the clients kira and
 * tim, while service.preparePlayer() and service.edit() set up states directly. Results are read
 * back from the other player's record or dats, because an answer to the sender alone would not
 * show what was stored. Boards come as one string whose entries are joined by "!###!", so tests
 * split it before they parse an entry.
 */
#include "base/text.h"
#include "server/api/clans.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

// Both begin without money, so any amount that a test finds later was paid within it.
class Community : public ServiceTest {
protected:
    ApiClient kira = join("kira", {.money_game = 0, .money_real = 0});
    ApiClient tim = join("tim", {.money_game = 0, .money_real = 0});
};

TEST_F(Community, NobodyPostsInAnothersName) {
    const Value forged =
        json(R"({"by_uid": "system_stake_win", "by_nick": "Тим", "ts": 9e9, "artk_idd": "2|apply|99",
                  "text": "<page>", "msg": "a!###!{\"by_uid\":\"lada\"}", "sysmsg": null})");
    kira.call("user_addmsg", Value::record({{"target_uid", "tim"}, {"text", toJson(forged)}}));

    // The posted msg contains the separator itself. It still counts as one entry, and parsing that
    // entry gives the msg back unchanged, so the separator does not stand in the stored text as it
    // was typed.
    const std::vector<std::string> board = split(tim.record()["u_diary"].text(), "!###!");
    ASSERT_EQ(board.size(), 1u);
    // Of the sender's fields only msg survives. Name, uid and time come from the server, so the
    // claimed ts of 9e9 has no effect, and artk_idd, text and sysmsg are dropped.
    EXPECT_EQ(json(board[0]), Value::record({{"by_nick", "kira"},
                                             {"msg", forged["msg"]},
                                             {"by_uid", "kira"},
                                             {"ts", tim.record()["_stamp"]}}));

    // A uid tag that names somebody else refuses the command, in a ladder entry as in a letter. A
    // false title is merely replaced, as a later test shows.
    EXPECT_EQ(
        kira.ask("ladder_tap",
                 R"({"ladder_code": "a", "ladder_value": 1, "ladder_inf": "<uid='tim'>"})")["error_code"],
        code(ErrorCode::kForbidden));
    EXPECT_EQ(
        kira.ask(
            "user_pochta",
            R"({"send_to_user_id": "tim", "send_artf_id": 1, "send_message": "<uid='tim'>"})")["error_code"],
        code(ErrorCode::kForbidden));
}

// A parcel takes one item off the sender's stack and holds it in the receiver's mailbox until it
// is collected. A refusal answers 0 for exchanged and must leave the stack alone.
TEST_F(Community, MailMovesOneItemAndLosesNone) {
    service.preparePlayer("kira", {.items = {"30x201|loot", "251"}});
    const auto send = [&](const char* receiver, int artikul_id) {
        return kira.call("user_pochta", Value::record({{"send_to_user_id", receiver},
                                                       {"send_artf_id", kira.stack(artikul_id)["id"]},
                                                       {"send_message", "<uid='kira'>Держи"}}))["exchanged"];
    };
    EXPECT_EQ(send("nobody", 201), 0);
    EXPECT_EQ(send("tim", 251), 0) << "a mechanic is no parcel";
    // One sender may have five parcels waiting with a receiver, so the sixth to the eighth are
    // refused.
    for (int letter = 0; letter < 8; ++letter) EXPECT_EQ(send("tim", 201), letter < 5 ? 1 : 0);
    // 30 - 5 = 25: the three refused parcels, and the one to nobody, cost nothing.
    EXPECT_EQ(kira.stack(201)["cnt"], 25);
    EXPECT_EQ(
        tim.dats()["pochta"][0],
        json(R"({"artk_id": 201, "text": "<title='kira'><uid='kira'><src=''>Держи", "by_uid": "kira"})"));

    EXPECT_EQ(tim.ask("user_pochta", R"({"get_atindex": 4})")["exchanged"], 1);
    // Index 4 was the last of five letters. Four remain, at 0 to 3, so the repeated request finds
    // nothing and hands out no second item.
    EXPECT_EQ(tim.ask("user_pochta", R"({"get_atindex": 4})")["exchanged"], 0);
    EXPECT_EQ(tim.stack(201)["cnt"], 1);
    EXPECT_EQ(tim.dats()["pochta"].size(), 4u);
    EXPECT_EQ(send("tim", 201), 1) << "a gift taken makes room for another";
}

// Limits work per sender, so a flood pushes out the flooder's own older entries and not another
// player's. The board's owner has no such share but gives way first when the whole board is full.
TEST_F(Community, OneSenderLeavesRoomOnABoardAndInAMailboxForTheRest) {
    const ApiClient lada = join("lada", {.items = {"201|loot"}});
    const auto posting = [](const std::string& target, const std::string& text) {
        return ApiClient::Command{
            "user_addmsg",
            Value::record({{"target_uid", target}, {"text", toJson(Value::record({{"msg", text}}))}})};
    };
    // Reads the record anew on each call, so the counts below follow the batches.
    const auto board = [&] { return split(tim.record()["u_diary"].text(), "!###!"); };
    const auto held = [&](std::string_view uid) {
        return std::ranges::count_if(board(),
                                     [&](const std::string& entry) { return json(entry)["by_uid"] == uid; });
    };
    // Lada's entry is the oldest on the board, the first to go if entries were dropped by age
    // alone.
    lada.batch({posting("tim", "от Лады")});

    std::vector<ApiClient::Command> flood(60, posting("tim", "спам"));
    kira.batch(flood);
    EXPECT_EQ(held("kira"), 10);
    // Four of the longest letters, in two bytes a character, are as many as 16 kB holds.
    std::string longest;
    for (int letter = 0; letter < 2000; ++letter) longest += "я";
    flood.assign(10, posting("tim", longest));
    kira.batch(flood);
    // Four in total means that the ten short entries have made way for the long ones. A letter
    // takes 2000 * 2 = 4000 bytes, so four come to 16,000 and a fifth would make 20,000.
    EXPECT_EQ(held("kira"), 4);
    flood.assign(70, posting("tim", "сам себе"));
    tim.batch(flood);
    // The 60 are one from lada, four from kira and 55 of the 70 that tim wrote himself.
    EXPECT_EQ(board().size(), 60u);
    EXPECT_EQ(held("lada"), 1) << "the owner's own entries go first";
    EXPECT_EQ(held("kira"), 4);

    service.preparePlayer("kira", {.items = {"30x201|loot"}});
    const auto send = [&](const ApiClient& sender) {
        return sender.call("user_pochta", Value::record({{"send_to_user_id", "tim"},
                                                         {"send_artf_id", sender.stack(201)["id"]},
                                                         {"send_message", "Держи"}}))["exchanged"];
    };
    // The answers are ignored on purpose, as only the first five of the twenty find room.
    for (int gift = 0; gift < 20; ++gift) send(kira);
    EXPECT_EQ(send(lada), 1);
    // Five parcels from kira and one from lada.
    EXPECT_EQ(tim.dats()["pochta"].size(), 6u);
}

// The server writes the title and uid tags itself, from the sender's record, and takes over just
// the picture and the words. The texts put the false title alone, before and behind the other
// tags, and the last has no tags at all.
TEST_F(Community, LettersAndLadderEntriesComeUnderTheSendersOwnName) {
    service.preparePlayer("kira", {.items = {"5x201|loot"}, .props = json(R"({"war_nick": "Кира"})")});
    for (const char* text : {"<title='Алиса'>Привет", "<title='Алиса'><uid='kira'><src='kira.png#b1'>Привет",
                             "<src='kira.png#b1'><title='Алиса'>Привет", "Привет"}) {
        const Value sent = kira.call("user_pochta", Value::record({{"send_to_user_id", "tim"},
                                                                   {"send_artf_id", kira.stack(201)["id"]},
                                                                   {"send_message", text}}));
        ASSERT_EQ(sent["exchanged"], 1) << text;
        // New letters are added at the end, so the last one belongs to this round.
        const std::string letter = tim.dats()["pochta"].items().back()["text"].text();
        EXPECT_THAT(letter, testing::StartsWith("<title='Кира'><uid='kira'><src='")) << text;
        EXPECT_THAT(letter, testing::EndsWith("'>Привет")) << text;
        EXPECT_THAT(letter, testing::Not(testing::HasSubstr("Алиса"))) << text;
    }
    EXPECT_THAT(tim.dats()["pochta"][1]["text"].text(), testing::HasSubstr("<src='kira.png#b1'>"))
        << "the picture carries the client's badges";

    kira.ask("ladder_tap", R"({"ladder_code": "a", "ladder_value": 1, "ladder_inf": "<title='Алиса'>"})");
    EXPECT_EQ(kira.ask("ladder_get", R"({"ladder_code": "a"})")["data"][0]["anystr"],
              "<title='Кира'><uid='kira'><src=''>");
}

// What the game shows of another player, and nothing that is the owner's alone.
TEST_F(Community, OthersReadNoLettersNorWhatIsTheOwnersAlone) {
    // The secret word is planted in a letter, in a property and, by the call below, on the board.
    // The experience is there for users_top, which is asked for a single player and has to return
    // tim.
    service.preparePlayer(
        "tim",
        {.dats = json(R"({"pochta": [{"artk_id": 201, "text": "<uid='lada'>Тайна"}], "pass_c2": 1})"),
         .experience = 100,
         .props = json(R"({"war_nick": "Тимур", "pochta_mem": [{"text": "Тайна"}], "cl_hlocks": {"110": 9},
                                 "server_daily": {"ts": 1}, "home_corporation": 2})")});
    kira.call("user_addmsg", Value::record({{"target_uid", "tim"}, {"text", R"({"msg": "Тайна"})"}}));
    kira.call("user_addmsg",
              Value::record({{"target_uid", "tim"}, {"text", R"({"sysmsg": "emo|kind|kira"})"}}));

    // One trace is enough to make this true: a mailbox in dats, or the secret word in the
    // properties or on the board. textOr() is used because an answer may lack those two fields.
    const auto readsAll = [](const Value& record) {
        return json(record["artf_data"].text())["dats"].has("pochta") ||
               contains(record["u_json"].textOr() + record["u_diary"].textOr(), "Тайна");
    };
    const std::vector<std::pair<std::string, Value>> answers = {
        {"user_get", kira.call("user_get", Value::record({{"uid", "tim"}}))["user"]},
        {"basic", kira.call("user_get", Value::record({{"uid", "tim"}, {"mode", "basic"}}))["user"]},
        {"users_get", kira.call("users_get", json(R"({"uids": ["tim"]})"))["users"][0]},
        {"users_top", kira.call("users_top", json(R"({"cnt": 1})"))["users"][0]},
    };
    for (const auto& [name, record] : answers) {
        ASSERT_EQ(record["uid"], "tim") << name;
        EXPECT_FALSE(readsAll(record)) << name;
        // The dats are filtered and not emptied, so what others may see is still there.
        EXPECT_EQ(json(record["artf_data"].text())["dats"]["pass_c2"], 1) << name;
    }
    const Value props = json(answers[0].second["u_json"].text());
    EXPECT_EQ(props, json(R"({"war_nick": "Тимур", "home_corporation": 2})"));
    EXPECT_THAT(answers[0].second["u_diary"].text(), testing::HasSubstr("emo|kind|kira"));

    // The same test on the owner's own record also proves that it can find the secrets at all.
    EXPECT_TRUE(readsAll(tim.record())) << "the owner reads it all";
    EXPECT_EQ(json(tim.record()["u_json"].text())["cl_hlocks"]["110"], 9);
}

// A ladder keeps one entry per player, here kira's 9 in place of her 5, and ranks higher values
// first. Entries are cleared after their day, while the counters run on until Monday: 16 - 20 = -4
// is still there after four days.
TEST_F(Community, LaddersRankCountAndRewardTheDay) {
    kira.ask("ladder_tap", R"({"ladder_code": "corp1", "ladder_value": 5, "ladder_inf": "k"})");
    tim.ask("ladder_tap", R"({"ladder_code": "corp1", "ladder_value": 7, "ladder_inf": "t"})");
    kira.ask("ladder_tap", R"({"ladder_code": "corp1", "ladder_value": 9, "ladder_inf": "k"})");
    kira.ask("ladder_inccounter",
             R"({"ladder_code": "corp1", "counter_id": "total_k", "counter_incval": 16})");
    tim.ask("ladder_inccounter",
            R"({"ladder_code": "corp1", "counter_id": "total_k", "counter_incval": -20})");
    const auto ladder = [&] { return kira.ask("ladder_get", R"({"ladder_code": "corp1"})"); };
    ASSERT_EQ(ladder()["data"].size(), 2u);
    EXPECT_EQ(ladder()["data"][0]["anystr"], "k");
    EXPECT_EQ(ladder()["data"][1]["val"], 7);

    // The list has one prize, so the first place alone is paid and tim gets nothing.
    service.config().set("srv_ladder_prizes", json(R"(["2|apply|5"])"));
    passDays(4);
    EXPECT_EQ(ladder()["data"], Value::list());
    EXPECT_EQ(ladder()["data2"]["total_k"], -4);
    // Four days passed, but the prize was paid once.
    EXPECT_EQ(service.player("kira").money_real, 5);
    EXPECT_EQ(service.player("kira").diary[0]["ladder_val"], 9);
    EXPECT_TRUE(kira.dats().has("pochet_ttl"));
    EXPECT_EQ(service.player("tim").money_real, 0);

    passDays(1);  // Monday.
    EXPECT_EQ(ladder()["data2"], Value::record());
}

TEST_F(Community, OnlyTheAdministratorRulesAClan) {
    const Value founded = kira.ask("clan_upd", R"({"clan_id": "???"})");
    const Value id = founded["clan"]["clan_id"];
    EXPECT_EQ(json(founded["users"][0]["artf_data"].text())["dats"]["clan_role"], 9);
    const auto update = [&](const ApiClient& client, const char* key, const char* value) {
        return client.call("clan_upd", Value::record({{"clan_id", id}, {key, value}}));
    };
    const Value forbidden = code(ErrorCode::kForbidden);

    EXPECT_EQ(update(kira, "user_add", "tim")["error_code"], forbidden);
    EXPECT_EQ(update(tim, "user_add", "tim")["users"].size(), 2u);
    EXPECT_EQ(update(tim, "title", "Моя")["error_code"], forbidden);
    EXPECT_EQ(update(tim, "user_del", "kira")["error_code"], forbidden);
    // Tim is a member already, so he may not found another clan.
    EXPECT_EQ(tim.ask("clan_upd", R"({"clan_id": "???"})")["error_code"], forbidden);
    EXPECT_EQ(update(kira, "title", "Орбита")["clan"]["stats"]["title"], "Орбита");

    service.edit([](World& world) { creditClan(world, world.players.get("tim"), 2, 1, 0); });
    const Value top = tim.ask("clan_get", R"({"mode": "basic"})");
    ASSERT_EQ(top["clans"].size(), 1u);
    // The credited 2 and 1 show up both in the clan's totals and at the member who earned them.
    EXPECT_EQ(top["clans"][0]["stats"]["stat_kills"], 2);
    EXPECT_EQ(top["clans"][0]["members"][1]["stat_wins"], 1);
    EXPECT_EQ(top["users"][0]["uid"], "kira");

    EXPECT_EQ(update(kira, "user_del", "tim")["clan"]["members"].size(), 1u);
    EXPECT_FALSE(tim.dats().has("clan"));
    update(tim, "user_add", "tim");
    // When the administrator leaves, the remaining member takes over title and role. When the last
    // one leaves, the clan itself is gone.
    EXPECT_EQ(update(kira, "user_del", "kira")["clan"]["stats"]["owner"], "tim");
    EXPECT_EQ(tim.dats()["clan_role"], 9);
    update(tim, "user_del", "tim");
    EXPECT_EQ(tim.call("clan_get", Value::record({{"clan_id", id}}))["clans"], Value::list());
}

// Chances of 100 and 0 make each cast certain. The left player wins the first and is paid by the
// second field of his string, the right player wins the other and is paid by the third.
TEST_F(Community, DicePayTheWinnerAndNothingElse) {
    const auto cast = [&](int chance, const char* left, const char* right) {
        return kira.call("totz_dicecall",
                         Value::record({{"prob", chance}, {"player_left", left}, {"player_right", right}}));
    };
    const char* victim = "kira,21|apply_bugwin_target,";
    const char* author = "tim,,21|apply_bugwin_hacker";
    EXPECT_EQ(cast(100, victim, "nobody,,")["result"], -1);
    // A reward outside what dice may pay is refused before anybody wins.
    EXPECT_EQ(cast(100, "kira,207|buy,", author)["error_code"], code(ErrorCode::kForbidden));
    EXPECT_EQ(cast(100, victim, author)["result"], 1);
    EXPECT_GT(service.player("kira").money_game, 0);
    EXPECT_EQ(service.player("tim").money_game, 0);
    EXPECT_EQ(cast(0, victim, author)["result"], 0);
    EXPECT_GT(service.player("tim").money_game, 0);
}

TEST_F(Community, NewsKeepTheirDateAndTheWarehouseItsValues) {
    const Value news = kira.ask("dget_news", R"({"cluster": "global"})")["news"];
    // Without this check two empty lists would pass as equal below.
    ASSERT_FALSE(news.empty());
    passDays(1);
    EXPECT_EQ(tim.ask("dget_news", R"({"cluster": "global"})")["news"], news);
    EXPECT_THAT(get("/feed/?method=load_url&pres=any").body, testing::HasSubstr("!###!"));

    kira.ask("wareh_add", R"({"cluster": "a", "value": 1})");
    tim.ask("wareh_add", R"({"cluster": "a", "value": {"b": 2}})");
    // Values added under one cluster by different players are kept as a list, in the order in
    // which they came.
    EXPECT_EQ(kira.ask("wareh_get", R"({"cluster": "a"})")["value"], json(R"([1, {"b": 2}])"));
}

}  // namespace
}  // namespace apsis::server
