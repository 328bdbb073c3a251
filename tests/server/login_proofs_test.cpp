// A browser's token and a device's credential prove their player by the whole of themselves, never by the
// uid that names the player.
#include "core/md5.h"
#include "platform/files.h"
#include "server/proofs.h"
#include "server/secrets.h"
#include "server/service_fixture.h"
#include "support/temp_folder.h"

namespace apsis::server {
namespace {

using testing::HasSubstr;
using testing::Not;

// Two tokens whose digests begin with the same 48 bits, and so name the same player. Cycle finding over
// those bits gives such a pair in seconds; a pair for a given player would take some 2^48 digests.
constexpr const char* kToken = "0000000000000000000097595b6fb006";
constexpr const char* kTwin = "00000000000000000000847a3b50e6f4";

class LoginProofs : public ServiceTest {
protected:
    Response visit(const std::string& token) {
        return send({.is_post = true, .target = "/play/visit", .body = Form{{"token", token}}.encode()});
    }
    // Logs in with the session that a visit has signed.
    Value logIn(const Response& visited) {
        const Value session = json(visited.body)["session"];
        ApiClient client([this](const Request& request) { return send(request); }, session["h1"].text());
        Form form = client.batchForm({{"login", Value::record()}});
        form.set("h2", session["h2"].text());
        form.set("hr", session["hkey"].text());
        return client.post("/api/login/", form)[0];
    }
    std::string stored(std::string_view kind, std::string_view key) {
        std::string text;
        service.edit([&](World& world) { text = toJson(world.documents.open(kind, key)); });
        return text;
    }
};

TEST_F(LoginProofs, AnotherTokenThatGivesTheSameUidIsRefused) {
    ASSERT_EQ(browserUid(kToken), browserUid(kTwin));
    const std::string uid = browserUid(kToken);
    EXPECT_EQ(logIn(visit(kToken))["isnew"], 1);

    EXPECT_EQ(visit(kTwin).status, Status::kForbidden);
    EXPECT_EQ(logIn(visit(kToken))["isnew"], 0);
    EXPECT_THAT(stored("browser", uid), Not(HasSubstr(kToken)));
}

// Their database knows no token of theirs, so the first that gives their uid is taken as theirs.
TEST_F(LoginProofs, APlayerFromBeforeProofsKeepsItsProgressAndTakesItsNextToken) {
    const std::string uid = browserUid(kToken);
    service.preparePlayer(uid, {.money_real = 70});
    const Value first = logIn(visit(kToken));
    EXPECT_EQ(first["isnew"], 0);
    EXPECT_EQ(service.player(uid).money_real, 70);
    EXPECT_EQ(visit(kTwin).status, Status::kForbidden);
}

TEST_F(LoginProofs, ADeviceCredentialFromBeforeProofsIsCheckedAndThenKeptAsAProof) {
    const std::string credential(32, 'c');
    service.edit([&](World& world) {
        world.documents.open("device", "c1234t1").set("digest", zunMd5::hex_md5(credential));
    });
    const auto ask = [&](const std::string& shown) {
        const Form form = {{"uid", "c1234t1"}, {"host_id", "HEXLUME"}, {"credential", shown}};
        return json(send({.is_post = true, .target = "/device/", .body = form.encode()}).body);
    };
    EXPECT_EQ(ask(std::string(32, 'd'))["error_code"], code(ErrorCode::kForbidden));
    EXPECT_THAT(stored("device", "c1234t1"), HasSubstr("digest"));

    for (int time = 0; time < 2; ++time) EXPECT_EQ(ask(credential)["session"]["h1"], "c1234t1") << time;
    const std::string now = stored("device", "c1234t1");
    EXPECT_THAT(now, Not(HasSubstr("digest")));
    EXPECT_THAT(now, Not(HasSubstr(zunMd5::hex_md5(credential))));
    EXPECT_EQ(ask(std::string(32, 'd'))["error_code"], code(ErrorCode::kForbidden));
}

TEST(ProofKey, ASecretsFileFromBeforeProofsGetsAKeyAndKeepsTheHostsSecrets) {
    const TempFolder folder;
    const std::string database = (folder / "server.db").string();
    const auto file = folder / "server.secrets";
    ASSERT_TRUE(replaceFile(file, R"({"HEXLUME": "h", "VKONTAKTE": "v", "ODNOKL": "o"})"));
    loadSecrets(database);
    const std::string key = proofKey();
    EXPECT_EQ(key.size(), 64u);
    EXPECT_EQ(hostSecret("VKONTAKTE"), "v");
    EXPECT_THAT(*readWholeFile(file), HasSubstr(key));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const std::string proof = proofOf(kToken);
    loadSecrets(database);
    EXPECT_EQ(proofOf(kToken), proof);
    EXPECT_TRUE(proves(kToken, proof));
    EXPECT_FALSE(proves(kTwin, proof));
    loadSecrets(":memory:");
    EXPECT_NE(proofOf(kToken), proof) << "a digest without the key";
}

}  // namespace
}  // namespace apsis::server
