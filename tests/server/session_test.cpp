#include "core/md5.h"
#include "platform/files.h"
#include "platform/inflate.h"
#include "server/secrets.h"
#include "server/service_fixture.h"
#include "support/temp_folder.h"

namespace apsis::server {
namespace {

using Session = ServiceTest;

TEST_F(Session, ConfigurationComesLateAndNamesTheAddressThatWasAsked) {
    const Response response =
        send({.target = "/config/?method=load_gd_zip&user_id=", .host = "game.test:81"});
    EXPECT_EQ(clock.tickMs(), 150);

    const Value config = json(*inflateRaw(response.body));
    EXPECT_EQ(config["server_mainapi_url"], "http://game.test:81/api/");
    EXPECT_EQ(config["server_rtapi_urls"], json(R"(["game.test:81/rt/"])"));
    EXPECT_FALSE(config.has("srv_start"));
}

TEST_F(Session, OnlySignedReportsAreStored) {
    const ApiClient kira = stranger("kira");
    const Form report = {{"method", "admin_warn"}, {"msg", "'); DROP TABLE players; --"}};
    EXPECT_EQ(kira.post("/config/admin_warn/", report)["error_code"], code(ErrorCode::kBadSignature));
    EXPECT_FALSE(kira.post("/config/admin_warn/", kira.signedForm(report)).has("error_code"));

    service.edit([&](World& world) {
        const std::vector<Value> reports = world.documents.journal("admin_warn");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]["msg"], report.get("msg"));
    });
}

TEST_F(Session, LoginsCountDaysAndWalkTheBonusSeries) {
    service.config().set("everyday_bonus", json(R"(["10", "11"])"));
    ApiClient kira = stranger("kira");
    struct Visit {
        int days_later;
        const char* expected;
    };
    constexpr Visit kVisits[] = {
        {0, R"({"isnew": 1, "logins": 1, "logins_dd": 1, "ttl_incs": 1, "isnewday_login": 1, "ttl": 20103})"},
        {0, R"({"isnew": 0, "logins": 2, "logins_dd": 2, "ttl_incs": 1, "isnewday_login": 0})"},
        {1, R"({"logins_dd": 1, "ttl_incs": 2, "isnewday_login": 2, "bonus_num": 0, "bonus_idd": "10"})"},
        {1, R"({"bonus_num": 1, "bonus_idd": "11"})"},
        {1, R"({"bonus_num": 1})"},
        {2, R"({"bonus_num": 0, "ttl_incs": 5})"},
        {1, R"({"bonus_num": 1})"},
    };
    for (const auto& [days_later, expected] : kVisits) {
        passDays(days_later);
        const Value answer = kira.logIn();
        for (const auto& [key, value] : json(expected).entries())
            EXPECT_EQ(answer[key], value) << key << " of " << expected;
    }
    EXPECT_EQ(kira.stack(200)["cnt"], 2);
}

TEST_F(Session, EachHostIsKnownByItsOwnSecret) {
    for (const char* host_id : {"HEXLUME", "VKONTAKTE", "ODNOKL"}) {
        const Form form = {{"uid", "kira"},
                           {"h1", "kira"},
                           {"h2", "x1"},
                           {"hr", zunMd5::hex_md5("kirax1" + hostSecret(host_id))}};
        EXPECT_EQ(identify(form).host_id, host_id);
    }
    EXPECT_NE(hostSecret("HEXLUME"), hostSecret("VKONTAKTE"));
}

TEST_F(Session, TheServersSecretsAreMadeAtTheFirstStartAndKeptBesideItsDatabase) {
    const TempFolder folder;
    const std::string database = (folder / "server.db").string();
    loadSecrets(database);
    const std::string first = hostSecret("HEXLUME");
    ASSERT_EQ(first.size(), 32u);
    const auto permissions = std::filesystem::status(folder / "server.secrets").permissions();
    EXPECT_EQ(permissions & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    std::filesystem::permissions(folder / "server.secrets", std::filesystem::perms(0644));
    loadSecrets(database);
    EXPECT_EQ(hostSecret("HEXLUME"), first);
    EXPECT_EQ(std::filesystem::status(folder / "server.secrets").permissions(), permissions)
        << "a file from before";

    // A new key would lock out every player whose proof the database holds.
    std::filesystem::remove(folder / "server.secrets");
    EXPECT_THAT([&] { loadSecrets(database, true); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr("server.secrets: the server's secrets are missing")));
    EXPECT_FALSE(std::filesystem::exists(folder / "server.secrets"));
    loadSecrets(database);
    ASSERT_TRUE(replaceFile(folder / "server.secrets", "[]"));
    EXPECT_THAT([&] { loadSecrets(database); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("secrets are damaged")));
    loadSecrets(":memory:");
    EXPECT_NE(hostSecret("HEXLUME"), first);
}

// A key that the file has lost is as the file lost: made anew while no proof was made with it, and otherwise
// named, with what it means, instead of a start that would lock the players out.
TEST_F(Session, ASecretsFileThatLostAKeyIsTreatedAsALostFile) {
    const TempFolder folder;
    const std::string database = (folder / "server.db").string();
    const auto file = folder / "server.secrets";
    loadSecrets(database);
    const Value whole = json(*readWholeFile(file));
    for (const auto& [key, value] : whole.entries()) {
        const Value lacking = whole.deepCopy();
        lacking.erase(key);
        ASSERT_TRUE(replaceFile(file, toJson(lacking)));
        EXPECT_THAT([&] { loadSecrets(database, true); },
                    testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                        testing::HasSubstr("server.secrets: the server's secrets lack \"" + key + "\""),
                        testing::HasSubstr(
                            "\"" + key + "\" " +
                            (key == "proof_key" ? "made every one of those proofs" : "signs the sessions")))))
            << key;
        EXPECT_EQ(*readWholeFile(file), toJson(lacking)) << key;

        loadSecrets(database);
        const Value made = json(*readWholeFile(file));
        EXPECT_EQ(made[key].text().size(), value.text().size()) << key;
        EXPECT_NE(made[key], value) << key;
        EXPECT_EQ(made.size(), whole.size());
        ASSERT_TRUE(replaceFile(file, toJson(whole)));
    }
}

TEST_F(Session, ASecondLoginEndsTheFirst) {
    const ApiClient first = join("kira");
    const ApiClient second = join("kira");
    EXPECT_EQ(first.ask("user_set", R"({"props": {"a": 1}})")["error_code"], -210);
    EXPECT_EQ(second.record()["u_json"], "{}");
    EXPECT_THAT(toJson(service.player("kira").toStored()), testing::Not(testing::HasSubstr(second.session)));
}

TEST_F(Session, ForgedAndMalformedBatchesChangeNothing) {
    const ApiClient kira = join("kira");
    join("tim");
    const Value before = service.player("kira").toStored();
    struct Case {
        const char* field;
        std::string value;
        ErrorCode error;
    };
    for (const auto& [field, value, error] : std::initializer_list<Case>{
             {"hr", "0123", ErrorCode::kBadSignature},
             {"uid", "tim", ErrorCode::kBadSignature},
             {"session", "", ErrorCode::kOldSession},
             {"payload", "[{", ErrorCode::kMalformed},
             {"payload", std::string(1000, '['), ErrorCode::kMalformed},
             {"payload", R"([{"i": 1, "m": "artk_tap", "d": {"artk_idd": "1"}}, 7])", ErrorCode::kMalformed},
             {"payload", R"([{"i": 1, "m": "user_set", "d": {"props": {"a": 1}}}])",
              ErrorCode::kBadSignature},
             {"payload", R"([{"i": 1, "m": "rm_rf"}])", ErrorCode::kUnknownCommand},
         }) {
        Form form = kira.batchForm({{"user_set", json(R"({"props": {"a": 1}})")}});
        form.set(field, value);
        const Value answer = kira.post("/api/user_set/", form);
        EXPECT_EQ((answer.isList() ? answer[0] : answer)["error_code"], code(error)) << value;
    }
    EXPECT_EQ(stranger("system_stake_win").batch({{"login"}})["error_code"], code(ErrorCode::kBadSignature));
    EXPECT_EQ(
        send({.is_post = true, .target = "/api/", .body = std::string(kMaxRequestBytes + 1, 'x')}).status,
        Status::kTooLarge);
    EXPECT_EQ(service.player("kira").toStored(), before);
}

// The fixture fails the test when a handler trips over its data instead of refusing it.
TEST_F(Session, EveryCommandSurvivesDataOfTheWrongShape) {
    const ApiClient kira = join("kira");
    std::vector<std::string> methods;
    service.edit([&](World& world) {
        for (const auto& [method, handler] : world.commands) methods.push_back(method);
    });
    for (const char* odd : {"null", "-1", "1e300", R"("")", R"("kira")", "[[]]", R"({"a": null})"}) {
        const Value data = Value::record();
        for (const char* key : {"uid",
                                "uids",
                                "cnt",
                                "props",
                                "fields",
                                "artk_idd",
                                "artk_cnt",
                                "artf_idd",
                                "artf_cnt",
                                "ladder_code",
                                "ladder_value",
                                "counter_id",
                                "counter_incval",
                                "cluster",
                                "value",
                                "clan_id",
                                "user_del",
                                "get_atindex",
                                "target_uid",
                                "text",
                                "prob",
                                "player_left",
                                "player_right",
                                "delay",
                                "battle_id",
                                "queue_id"}) {
            data.set(key, json(odd));
        }
        for (const std::string& method : methods) {
            EXPECT_EQ(kira.call(method, data)["i"], 1) << method;
            EXPECT_EQ(kira.call(method, json(odd))["i"], 1) << method;
        }
    }
}

TEST_F(Session, PropsAndFieldsAreKeptAndOnlyTheFullRecordShowsProps) {
    const ApiClient kira = join("kira");
    const Value answers = kira.batch({
        {"user_set",
         json(R"({"props": {"a": 1, "b": {"c": "я"}}, "fields": {"u_exp": "120", "u_energy": "7"}})")},
        {"user_get", json(R"({"uid": "kira"})")},
        {"user_set", json(R"({"props": {"a": null}})")},
        {"user_get", json(R"({"uid": "kira", "mode": "basic"})")},
        {"users_get", json(R"({"uids": ["nobody", "kira", "kira"]})")},
    });
    EXPECT_EQ(answers[1]["user"]["u_json"], R"({"a":1,"b":{"c":"я"}})");
    const Value basic = answers[3]["user"];
    EXPECT_EQ(basic["u_exp"], 120);
    EXPECT_EQ(basic["u_energy"], 7);
    EXPECT_FALSE(basic.has("u_json") || basic.has("u_diary"));
    ASSERT_EQ(answers[4]["users"].size(), 1u);
    EXPECT_EQ(answers[4]["users"][0]["u_json"], R"({"b":{"c":"я"}})");

    clock.setWallMs(clock.wallMs() - kMsPerHour);
    kira.ask("user_set", R"({"props": {"a": 2}})");
    EXPECT_EQ(kira.record()["modstamp"], basic["modstamp"]);
    EXPECT_EQ(kira.record()["_stamp"], basic["_stamp"].toNumber() - 3600);
}

}  // namespace
}  // namespace apsis::server
