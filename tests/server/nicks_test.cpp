// A nick is what others call a player by, so it holds no markup and nothing that shows nothing, and a reader
// cannot take it for anybody else's.
#include "server/service_fixture.h"
#include "server/store/database.h"
#include "server/store/name_keys.h"
#include "support/temp_folder.h"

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
    EXPECT_FALSE(choose("Кира́").has("error_code")) << "nor is it another's with an accent";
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

// What a reader cannot tell from "Alice": with a character that shows nothing or turns the text, or with a
// letter that looks the same.
TEST_F(Nicks, OneThatAReaderCannotTellFromAnothersIsRefused) {
    ApiClient alice = join("alice", {.props = json(R"({"war_nick": "Alice"})")});
    struct Case {
        const char* nick;
        ErrorCode refusal;
    };
    for (const auto& [nick, refusal] : std::initializer_list<Case>{
             {"Al\u200Bice", ErrorCode::kNickMarkup},
             {"Al\u200Dice", ErrorCode::kNickMarkup},
             {"Ali\u2060ce", ErrorCode::kNickMarkup},
             {"Al\u00ADice", ErrorCode::kNickMarkup},
             {"Al\u034Fice", ErrorCode::kNickMarkup},
             {"\u202EAlice", ErrorCode::kNickMarkup},
             {"Alice\u2800", ErrorCode::kNickMarkup},
             {"Al\x7Fice", ErrorCode::kNickMarkup},
             {"Al\u0085ice", ErrorCode::kNickMarkup},
             {"Ali\u0301\u0301ce", ErrorCode::kNickMarkup},
             {"Ali\u0301ce", ErrorCode::kNickTaken},
             {"\u00C1lice", ErrorCode::kNickTaken},
             {"\u0391lice", ErrorCode::kNickTaken},  // a Greek capital alpha
             {"\uFF21lice", ErrorCode::kNickTaken},  // a full-width A
             {"ALICE", ErrorCode::kNickTaken},
             {"AIice", ErrorCode::kNickTaken},  // a capital I for the l
             {"Alic\u0435", ErrorCode::kNickTaken},
             {"\u00A0Alice", ErrorCode::kNickTaken},
         }) {
        SCOPED_TRACE(nick);
        EXPECT_EQ(choose(nick)["error_code"], code(refusal));
        EXPECT_EQ(service.player("kira").nick(), "kira");
    }
    for (const char* other : {"Alina", "Alic", "Ёлка 2", "Ёлка"})
        EXPECT_FALSE(choose(other).has("error_code")) << other;
    EXPECT_EQ(alice.call("user_set", json(R"({"props": {"war_nick": "ЁЛКА"}})"))["error_code"],
              code(ErrorCode::kNickTaken));
    // "Н" passes for "H" where "н" does not for "h"; and case is no difference of its own.
    EXPECT_FALSE(alice.call("user_set", json(R"({"props": {"war_nick": "НАТО"}})")).has("error_code"));
    for (const char* twin : {"HATO", "нато"})
        EXPECT_EQ(choose(twin)["error_code"], code(ErrorCode::kNickTaken)) << twin;
}

// Every kind of space is one space, a run of them one and none at either end, both in what is compared and in
// the nick that is kept; and nothing that draws nothing gets in.
TEST_F(Nicks, SpacesAreOneSpaceAndWhatDrawsNothingStaysOut) {
    ApiClient star = join("star", {.props = json(R"({"war_nick": "Star Pilot"})")});
    struct Case {
        const char* nick;
        ErrorCode refusal;
    };
    for (const auto& [nick, refusal] : std::initializer_list<Case>{
             {"Star\u200APilot", ErrorCode::kNickTaken},  // a hair space
             {"Star\u202FPilot", ErrorCode::kNickTaken},  // a narrow no-break space
             {"Star\u2006Pilot", ErrorCode::kNickTaken},  // a six-per-em space
             {"Star\u1680Pilot", ErrorCode::kNickTaken},  // an ogham space mark
             {"Star  Pilot", ErrorCode::kNickTaken},
             {"\u3000Star \u2002 Pilot\u00A0", ErrorCode::kNickTaken},
             {"Star Pilot\U0001D159", ErrorCode::kNickMarkup},  // a musical null notehead
             {"Star Pilot\u3164", ErrorCode::kNickMarkup},      // a Hangul filler
             {"Star\u2800Pilot", ErrorCode::kNickMarkup},       // an empty Braille pattern
             {"\u0301Star Pilot", ErrorCode::kNickMarkup},      // an accent on nothing
             {"Star Pilot \u2605", ErrorCode::kNickMarkup},     // a symbol that no keyboard has
         }) {
        SCOPED_TRACE(nick);
        EXPECT_EQ(choose(nick)["error_code"], code(refusal));
        EXPECT_EQ(service.player("kira").nick(), "kira");
    }
    EXPECT_FALSE(choose("\u2003Nova\u2006\u2006Star\u00A0").has("error_code"));
    EXPECT_EQ(service.player("kira").props["war_nick"], "Nova Star");
    EXPECT_EQ(star.call("user_set", json(R"({"props": {"war_nick": "Nova Star"}})"))["error_code"],
              code(ErrorCode::kNickTaken));

    for (const char* honest : {"Jean-Luc", "Dr. Who?", "C++ & Co", "~Ghost~", "$ilver_2000", "Zoe\u0308",
                               "नमस्ते", "李小龙", "Ⅻ Legion", "Ана-Мария"}) {
        EXPECT_FALSE(choose(honest).has("error_code")) << honest;
        EXPECT_EQ(service.player("kira").nick(), honest);
    }
}

// Names that differ in a letter of their own are two, where an accent or a lookalike makes none.
TEST_F(Nicks, ALetterOfItsOwnMakesAnotherName) {
    struct Case {
        const char* taken;
        const char* chosen;
        bool is_taken;
    };
    for (const auto& [taken, chosen, is_taken] : std::initializer_list<Case>{
             {"Заика", "Зайка", false},
             {"Андреи", "Андрей", false},
             {"Зайка", "Заика", false},
             {"Зайка", "ЗАЙКА", true},
             {"Зайка", "За\u0438\u0306ка", true},  // with the breve apart from its letter
             {"Андрей", "\u0410ндрей", true},
             {"Ёлка", "Елка", true},  // as Russian is often written
             {"Renée", "Renee", true},
         }) {
        SCOPED_TRACE(std::string(taken) + " " + chosen);
        EXPECT_FALSE(tim.call("user_set", Value::record({{"props", Value::record({{"war_nick", taken}})}}))
                         .has("error_code"));
        const Value answer = choose(chosen);
        if (is_taken) {
            EXPECT_EQ(answer["error_code"], code(ErrorCode::kNickTaken));
        } else {
            EXPECT_FALSE(answer.has("error_code")) << toJson(answer);
        }
        choose("kira");
    }
}

// The host's names cannot be refused, but they stand in for no markup and for nobody else's nick.
TEST_F(Nicks, AHostsNameIsNoMeansOfTakingOne) {
    ApiClient lada = stranger("lada");
    lada.call("login", json(R"({"first_name": "Тимур"})"));
    EXPECT_EQ(service.player("lada").nick(), "");
    lada.call("login", json(R"({"first_name": "Лада'><uid='tim", "last_name": "<b>"})"));
    EXPECT_EQ(service.player("lada").nick(), "Ладаuid=tim");
    EXPECT_EQ(service.player("lada").last_name, "b");
    lada.call("login", json(R"({"first_name": "\u202EЛада\u200B"})"));
    EXPECT_EQ(service.player("lada").nick(), "Лада");
    lada.call("login", json(R"({"first_name": "\u0422\u0438\u043C\u0443\u0440\u200B"})"));
    EXPECT_EQ(service.player("lada").nick(), "") << "nor for one that looks like another's";
}

// Others read a clan's title too. A founder pays before naming the clan, so what shows nothing only goes.
TEST_F(Nicks, AClansTitleIsNoOtherClansLookAlike) {
    const auto found = [&](ApiClient& founder, const char* title) {
        const Value id = founder.ask("clan_upd", R"({"clan_id": "???"})")["clan"]["clan_id"];
        return founder.call("clan_upd", Value::record({{"clan_id", id}, {"title", title}}));
    };
    EXPECT_EQ(found(kira, "\u202EОрбита\u200B")["clan"]["stats"]["title"], "Орбита");
    EXPECT_EQ(found(tim, "O\u0440\u0431\u0438\u0442a")["error_code"], code(ErrorCode::kForbidden))
        << "with a Latin O and a";
    const Value id = json(tim.record()["artf_data"].text())["dats"]["clan"];
    EXPECT_EQ(tim.call("clan_upd",
                       Value::record({{"clan_id", id}, {"title", "Орбита 2"}}))["clan"]["stats"]["title"],
              "Орбита 2");
    for (const auto& [title, kept] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Орбита\u200A", nullptr},
             {"\u3000Орбита", nullptr},
             {"Орбита\U0001D159", nullptr},
             {"Орб\u200Aита", "Орб ита"},
             {"Звезда\u202F\u202FСевера", "Звезда Севера"},
         }) {
        const Value answer = tim.call("clan_upd", Value::record({{"clan_id", id}, {"title", title}}));
        SCOPED_TRACE(title);
        if (kept) {
            EXPECT_EQ(answer["clan"]["stats"]["title"], kept);
        } else {
            EXPECT_EQ(answer["error_code"], code(ErrorCode::kForbidden));
        }
    }
    // A clan whose last member leaves lets its title go.
    kira.call("clan_upd", Value::record({{"clan_id", json(kira.record()["artf_data"].text())["dats"]["clan"]},
                                         {"user_del", "kira"}}));
    EXPECT_EQ(
        tim.call("clan_upd", Value::record({{"clan_id", id}, {"title", "орбита"}}))["clan"]["stats"]["title"],
        "орбита");
}

// An older database kept lower-case nicks, or keys of other rules, such as those that took "Андреи" for
// "Андрей": its first start keys them anew.
TEST(NickIndex, AnOlderDatabaseIsKeyedAnewAtItsFirstStart) {
    const TempFolder folder;
    const std::string path = (folder / "server.db").string();
    const auto start = [&] { return serviceOnFile(path); };
    {
        const auto service = start();
        service->preparePlayer("tim", {.props = json(R"({"war_nick": "Тимур"})")});
        service->preparePlayer("ann", {.props = json(R"({"war_nick": "Андреи"})")});
    }
    {
        Database older(path);
        const NameKeys stale = nameKeys("Андрей");
        older.run("UPDATE name_rules SET rules = 'older'");
        older.run("DELETE FROM names WHERE holder = 'tim'");
        older.run("UPDATE names SET by_case = ?, by_look = ? WHERE holder = 'ann'",
                  {stale.by_case, stale.by_look});
        older.run("CREATE TABLE nicks (uid TEXT PRIMARY KEY, nick_key TEXT NOT NULL)");
        older.run("INSERT INTO nicks VALUES ('tim', 'тимур')");
    }
    start()->edit([](World& world) {
        EXPECT_EQ(world.players.holdersOfNick("\u0422\u0438\u043C\u0443p"), std::vector<std::string>{"tim"});
        EXPECT_EQ(world.players.holdersOfNick("андреи"), std::vector<std::string>{"ann"});
        EXPECT_TRUE(world.players.holdersOfNick("Андрей").empty());
    });
    EXPECT_TRUE(Database(path).run("SELECT name FROM sqlite_master WHERE name = 'nicks'").empty());
}

}  // namespace
}  // namespace apsis::server
