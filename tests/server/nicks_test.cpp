// A nick is what others call a player by, so it holds no markup and is nobody else's.
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

class Nicks : public ServiceTest {
protected:
    Value choose(const std::string& nick) {
        return kira.call("user_set", Value::record({{"props", Value::record({{"war_nick", nick}})}}));
    }

    ApiClient kira = join("kira");
    ApiClient tim = join("tim", {.props = json(R"({"war_nick": "Тимур"})")});
};

TEST_F(Nicks, OneWithMarkupOrAnothersIsRefusedAndTheOldOneStays) {
    struct Case {
        std::string nick;
        ErrorCode refusal;
    };
    for (const auto& [nick, refusal] : std::initializer_list<Case>{
             {"Kira'><uid='tim", ErrorCode::kNickMarkup},
             {"<b>Кира</b>", ErrorCode::kNickMarkup},
             {"Кира\"", ErrorCode::kNickMarkup},
             {"Кира]", ErrorCode::kNickMarkup},
             {"Ки\nра", ErrorCode::kNickMarkup},
             {"Тимур", ErrorCode::kNickTaken},
             {" тИМУР ", ErrorCode::kNickTaken},
             {"T\u0438\u043C\u0443p", ErrorCode::kNickTaken},  // with a Latin "T" and "p"
         }) {
        SCOPED_TRACE(nick);
        EXPECT_EQ(choose(nick)["error_code"], code(refusal));
        EXPECT_EQ(service.player("kira").nick(), "kira");
    }
    EXPECT_FALSE(choose("Кира").has("error_code"));
    EXPECT_FALSE(choose("Кира").has("error_code")) << "one's own nick is one's own";
    EXPECT_EQ(tim.call("user_set", json(R"({"props": {"war_nick": "кира"}})"))["error_code"],
              code(ErrorCode::kNickTaken));

    // The rest of the command is made, since the client has it already.
    const Value answer =
        tim.call("user_set",
                 json(R"({"props": {"war_nick": "Кира", "home_corporation": 2}, "fields": {"u_exp": 40}})"));
    EXPECT_EQ(answer["error_code"], code(ErrorCode::kNickTaken));
    EXPECT_EQ(service.player("tim").nick(), "Тимур");
    EXPECT_EQ(service.player("tim").props["home_corporation"], 2);
    EXPECT_EQ(service.player("tim").experience, 40);
    EXPECT_FALSE(tim.call("user_set", json(R"({"props": {"war_nick": "kira"}})")).has("error_code"))
        << "the name kira had before is free again";
}

// The host's names cannot be refused, but they stand in for no markup and for nobody else's nick.
TEST_F(Nicks, AHostsNameIsNoMeansOfTakingOne) {
    ApiClient lada = stranger("lada");
    lada.call("login", json(R"({"first_name": "Тимур"})"));
    EXPECT_EQ(service.player("lada").nick(), "");
    lada.call("login", json(R"({"first_name": "Лада'><uid='tim", "last_name": "<b>"})"));
    EXPECT_EQ(service.player("lada").nick(), "Ладаuid=tim");
    EXPECT_EQ(service.player("lada").last_name, "b");
}

}  // namespace
}  // namespace apsis::server
