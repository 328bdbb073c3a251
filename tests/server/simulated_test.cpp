#include <set>

#include "base/text.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

using testing::HasSubstr;

class Simulated : public ServiceTest {
protected:
    Simulated() : ServiceTest(Options{}) {}

    ApiClient kira = join("kira", {.level = 5, .money_game = 1000});
    std::shared_ptr<Inbox> inbox = listen(kira);
    Value roster = kira.realtime("chat_user")["users"];
};

TEST_F(Simulated, PlayersFillTheListsEveryDay) {
    const Value top = kira.ask("users_top", R"({"cnt": 32})")["users"];
    ASSERT_EQ(top.size(), 32u);
    EXPECT_GT(top[0]["u_exp"].toInt(), top[31]["u_exp"].toInt());
    for (const Value& user : top.items()) {
        if (user["uid"] != "kira") EXPECT_EQ(get(user["url_ppic"].text()).content_type, "image/jpeg");
    }
    EXPECT_EQ(kira.ask("clan_get", R"({"mode": "basic"})")["clans"].size(), 3u);
    EXPECT_EQ(stranger("pilot01").logIn()["error_code"], code(ErrorCode::kForbidden));

    for (int day = 0; day < 2; ++day, passDays(1)) {
        EXPECT_GE(kira.ask("ladder_get", R"({"ladder_code": "corp3"})")["data"].size(), 3u);
        EXPECT_EQ(kira.ask("totz_get", R"({"cluster": "arena"})")["players"].size(), 3u);
    }
}

TEST_F(Simulated, PlayersAnswerGreetingsAndAcceptDuels) {
    const Value rival = roster[roster.size() - 1]["user_info"];
    const std::string flags =
        "sys btl[def] duel[ask] duel_from[" + kira.channel() + "] duel_to[" + rival["rwc"].text() + "]";
    kira.realtime("chat_msg", toJson(Value::record({{"text", rival["nick"].text() + ": ПРИВЕТ"}})));
    pass(5 * kMsPerSecond);
    kira.realtime("chat_msgupd", toJson(Value::record({{"text", "Дуэль?"}, {"flags", flags}})));
    pass(kMsPerMinute);

    const std::vector<Value> said = inbox->all("msg_add");
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[1]["ref_nick"], rival["ref_nick"]);
    EXPECT_THAT(said[1]["text"].text(), HasSubstr("kira"));
    EXPECT_THAT(said[3]["flags"].text(),
                HasSubstr("duel[accept] duel_from[" + rival["rwc"].text() + "]  duel_to[" + kira.channel()));
}

TEST_F(Simulated, AnHourBringsOneGiftOneVirusWorkOnBuildingsAndAStakesResult) {
    service.config().set("_sworld_buildings_h",
                         json(R"([{"_id": "lab", "prizes": ["1"], "actions": ["dig"]}])"));
    const Value entrant = kira.ask("totz_get", R"({"cluster": "arena"})")["players"][0];
    kira.call("totz_add_viewer", Value::record({{"cluster", "arena"}, {"on_uid", entrant}, {"artk_id", 30}}));
    pass(kMsPerHour);

    EXPECT_EQ(kira.dats()["pochta"].size(), 1u);
    const Value board = service.player("kira").diary;
    ASSERT_EQ(board.size(), 2u);
    EXPECT_THAT(board[0]["by_uid"].text(), testing::StartsWith("system_stake_"));
    EXPECT_THAT(board[1]["sysmsg"].text(), testing::StartsWith("bug0|cid0|crc"));
    EXPECT_FALSE(kira.ask("ladder_get", R"({"ladder_code": "bldlab"})")["data2"].empty());
}

// A line waits until every other line of its kind has been said.
TEST_F(Simulated, SmallTalkNeverRepeatsALineSoon) {
    service.config().set(
        "_sworld_buildings_h",
        json(R"([{"_id": "lab", "title": "Лаборатория", "prizes": ["1"], "actions": ["dig"]}])"));
    pass(3 * kMsPerHour);
    const Value phrases = service.config()["srv_simulated"]["phrases"];
    for (const char* kind : {"small_talk", "building"}) {
        std::set<std::string> known;
        for (const Value& line : phrases[kind].items())
            known.insert(replaceAll(line.text(), "{nick}", "Лаборатория"));
        std::vector<std::string> said;
        for (const Value& message : inbox->all("msg_add")) {
            if (known.count(message["text"].text())) said.push_back(message["text"].text());
        }
        ASSERT_GE(said.size(), 10u) << kind;
        for (std::size_t at = 0; at < said.size(); ++at) {
            for (std::size_t back = 1; back < known.size() && back <= at; ++back) {
                EXPECT_NE(said[at], said[at - back]) << kind << " line " << at;
            }
        }
    }
}

}  // namespace
}  // namespace apsis::server
