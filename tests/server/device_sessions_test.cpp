#include "core/md5.h"
#include "platform/files.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

using testing::HasSubstr;
using testing::Not;

// The secrets that every copy of the game once held, and so every stranger.
constexpr std::pair<const char*, const char*> kFormerlyShippedSecrets[] = {
    {"HEXLUME", "local-portal-secret"},
    {"VKONTAKTE", "local-vk-host-secret"},
    {"ODNOKL", "local-od-host-secret"},
};

// A desktop build on a machine of its own address.
class Device {
public:
    explicit Device(ApiClient::Transport send) : send_(std::move(send)) {}

    // What a desktop build asks for at its start.
    Value ask(const std::string& uid, const std::string& credential = "", const char* host_id = "HEXLUME") {
        const Form form = {{"uid", uid}, {"host_id", host_id}, {"credential", credential}};
        return json(send_({.is_post = true, .target = "/device/", .body = form.encode()}).body);
    }

    // A batch signed with the fields of a session, from this device's address.
    Value call(const Value& session, const std::string& method, const Value& data,
               const std::string& login_session = "") {
        ApiClient client(send_, session["h1"].text());
        Form form = client.batchForm({{method, data}});
        form.set("h2", session["h2"].text());
        form.set("hr", session["hkey"].text());
        form.set("session", login_session);
        // A refused batch is answered as a whole.
        const Value answer = client.post("/api/" + method + "/", form);
        return answer.isList() ? answer[0] : answer;
    }

    Value logIn(const Value& session) {
        const Value answer = call(session, "login", Value::record({{"first_name", "x"}}));
        login_session = answer["session"].textOr();
        return answer;
    }

    std::string login_session;

private:
    ApiClient::Transport send_;
};

class DeviceSessions : public ServiceTest {
protected:
    Device device(const std::string& peer) {
        return Device([this, peer](Request request) {
            request.peer = peer;
            return send(request);
        });
    }
};

Value forgedSession(const std::string& uid, const std::string& secret) {
    return Value::record({{"h1", uid}, {"h2", "x9"}, {"hkey", zunMd5::hex_md5(uid + "x9" + secret)}});
}

TEST_F(DeviceSessions, NoSecretThatTheGameShipsSignsASession) {
    const ApiClient kira = join("kira", {.money_real = 70, .props = json(R"({"war_nick": "Kira"})")});
    Device stranger = device("127.0.0.2");
    for (const auto& [host_id, secret] : kFormerlyShippedSecrets) {
        const Value forged = forgedSession("kira", secret);
        EXPECT_EQ(stranger.logIn(forged)["error_code"], code(ErrorCode::kBadSignature)) << host_id;
        EXPECT_TRUE(stranger
                        .call(forged, "user_set", json(R"({"props": {"war_nick": "Mallory"}})"),
                              stranger.login_session)
                        .has("error_code"));
    }
    EXPECT_EQ(json(kira.record()["u_json"].text())["war_nick"], "Kira");
    EXPECT_EQ(kira.record()["u_mreal"], 70);

    const std::string shipped = *readWholeFile(APSIS_SOURCE_DIR "/content/settings.json");
    for (const auto& [host_id, secret] : kFormerlyShippedSecrets)
        EXPECT_THAT(shipped, Not(HasSubstr(secret)));
    EXPECT_THAT(shipped, Not(HasSubstr("secret\":")));
}

TEST_F(DeviceSessions, ANewPlayerGetsACredentialThatOnlyItsDeviceHolds) {
    Device own = device("127.0.0.1");
    const Value first = own.ask("c1234t1700000000");
    const std::string credential = first["credential"].text();
    ASSERT_EQ(credential.size(), 32u);
    EXPECT_EQ(first["session"]["refnick"], "c1234t1700000000");
    EXPECT_EQ(own.logIn(first["session"])["isnew"], 1);

    const Value again = own.ask("c1234t1700000000", credential);
    EXPECT_FALSE(again.has("credential"));
    EXPECT_NE(again["session"]["h2"], first["session"]["h2"]);
    EXPECT_EQ(own.logIn(again["session"])["isnew"], 0);
    EXPECT_FALSE(own.call(again["session"], "user_set", json(R"({"props": {"a": 1}})"), own.login_session)
                     .has("error_code"));

    Device stranger = device("127.0.0.1");
    for (const std::string& guess : {std::string(), std::string(32, '0'), credential.substr(1) + "x"}) {
        EXPECT_EQ(stranger.ask("c1234t1700000000", guess)["error_code"], code(ErrorCode::kForbidden))
            << guess;
    }
    service.edit([&](World& world) {
        EXPECT_THAT(toJson(world.documents.open("device", "c1234t1700000000")), Not(HasSubstr(credential)));
    });
}

// A player of a server whose devices had no credentials yet is claimed by the first device that asks from
// where that player last logged in, and then by nobody else.
TEST_F(DeviceSessions, APlayerFromBeforeCredentialsStaysItsOwnDevicesWithAllProgress) {
    join("kira", {.experience = 500, .money_real = 70, .props = json(R"({"war_nick": "Kira"})")});
    const Player before = service.player("kira");

    Device elsewhere = device("127.0.0.2");
    EXPECT_EQ(elsewhere.ask("kira")["error_code"], code(ErrorCode::kForbidden));

    Device own = device("127.0.0.1");
    const Value claim = own.ask("kira");
    ASSERT_EQ(claim["credential"].text().size(), 32u);
    EXPECT_EQ(own.logIn(claim["session"])["isnew"], 0);
    const Player after = service.player("kira");
    EXPECT_EQ(after.experience, before.experience);
    EXPECT_EQ(after.money_real, before.money_real);
    EXPECT_EQ(toJson(after.props), toJson(before.props));

    Device same_address = device("127.0.0.1");
    EXPECT_EQ(same_address.ask("kira")["error_code"], code(ErrorCode::kForbidden));
    EXPECT_FALSE(own.ask("kira", claim["credential"].text()).has("error_code"));
}

TEST_F(DeviceSessions, NamesThatOthersOwnOrThatBreakListsAreRefused) {
    service.preparePlayer("bot1", {});
    service.edit([](World& world) { world.players.get("bot1").simulated = true; });
    Device own = device("127.0.0.1");
    for (const char* uid : {"bot1", "w0123456789ab", "system_news", "a,b", "", "x/y"}) {
        EXPECT_TRUE(own.ask(uid).has("error_code")) << uid;
    }
    EXPECT_TRUE(own.ask("kira", "", "ELSEWHERE").has("error_code"));
}

}  // namespace
}  // namespace apsis::server
