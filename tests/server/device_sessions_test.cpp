/*
 * Plays desktop devices that ask the server for a session, log in and send signed batches, each
 * from an address of its choice. A device's first request yields a credential and a session, later
 * ones must show that credential, and the session's fields then sign each batch. Tests cover who
 * obtains a session for a name, and how many new players one network may make in a time. The last
 * ones call networkOf(), siteOf() and Newcomers directly, with times passed in by hand instead of
 * the service's clock.
 */
#include <fmt/format.h>

#include "core/md5.h"
#include "platform/files.h"
#include "server/api/login.h"
#include "server/newcomers.h"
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
        // The client is made for the uid in h1. The other fields of the session are set after the
        // batch is built, so a test can pass a forged session through the same path as a real one.
        ApiClient client(send_, session["h1"].text());
        Form form = client.batchForm({{method, data}});
        form.set("h2", session["h2"].text());
        form.set("hr", session["hkey"].text());
        form.set("session", login_session);
        // A refused batch is answered as a whole.
        const Value answer = client.post("/api/" + method + "/", form);
        // An accepted batch of one call gives a list of one answer, and a refusal gives the error
        // itself. Callers can look for error_code in both cases.
        return answer.isList() ? answer[0] : answer;
    }

    // Remembers the session of the login, which the caller has to hand to call() for later
    // commands.
    Value logIn(const Value& session) {
        const Value answer = call(session, "login", Value::record({{"first_name", "x"}}));
        login_session = answer["session"].textOr();
        return answer;
    }

    std::string login_session;
    // Not filled by ask() or logIn(): the flood test stores the device's session here for its
    // posts.
    Value session;

private:
    ApiClient::Transport send_;
};

// The inherited constructors let a derived fixture start the service with other options.
class DeviceSessions : public ServiceTest {
protected:
    using ServiceTest::ServiceTest;

    // Puts the chosen address on each request that the device sends. The lambda holds the
    // fixture's pointer, so a Device must not outlive its test.
    Device device(const std::string& peer) {
        return Device([this, peer](Request request) {
            request.peer = peer;
            return send(request);
        });
    }
};

// Signs as a holder of the secret would: for kira, hkey is the MD5 of "kira", "x9" and the secret
// joined together.
Value forgedSession(const std::string& uid, const std::string& secret) {
    return Value::record({{"h1", uid}, {"h2", "x9"}, {"hkey", zunMd5::hex_md5(uid + "x9" + secret)}});
}

TEST_F(DeviceSessions, NoSecretThatTheGameShipsSignsASession) {
    const ApiClient kira = join("kira", {.money_real = 70, .props = json(R"({"war_nick": "Kira"})")});
    Device stranger = device("127.0.0.2");
    // The host's id only labels a failure here. What is tried is the secret, in the signature.
    for (const auto& [host_id, secret] : kFormerlyShippedSecrets) {
        const Value forged = forgedSession("kira", secret);
        EXPECT_EQ(stranger.logIn(forged)["error_code"], code(ErrorCode::kBadSignature)) << host_id;
        EXPECT_TRUE(stranger
                        .call(forged, "user_set", json(R"({"props": {"war_nick": "Mallory"}})"),
                              stranger.login_session)
                        .has("error_code"));
    }
    // Checked in the record too, because a refusal in the answer alone would not prove that
    // nothing was written.
    EXPECT_EQ(json(kira.record()["u_json"].text())["war_nick"], "Kira");
    EXPECT_EQ(kira.record()["u_mreal"], 70);

    // The optional is dereferenced unchecked, so the settings must be readable in the source
    // folder.
    const std::string shipped = *readWholeFile(APSIS_SOURCE_DIR "/content/settings.json");
    for (const auto& [host_id, secret] : kFormerlyShippedSecrets)
        EXPECT_THAT(shipped, Not(HasSubstr(secret)));
    // Catches a key that ends in "secret" whatever its value, not just the three known ones.
    EXPECT_THAT(shipped, Not(HasSubstr("secret\":")));
}

TEST_F(DeviceSessions, ANewPlayerGetsACredentialThatOnlyItsDeviceHolds) {
    Device own = device("127.0.0.1");
    const Value first = own.ask("c1234t1700000000");
    const std::string credential = first["credential"].text();
    ASSERT_EQ(credential.size(), 32u);
    EXPECT_EQ(first["session"]["refnick"], "c1234t1700000000");
    EXPECT_EQ(own.logIn(first["session"])["isnew"], 1);

    // The credential is handed out once. A later start shows it and gets a new session, with
    // another h2, and the login then finds the existing player.
    const Value again = own.ask("c1234t1700000000", credential);
    EXPECT_FALSE(again.has("credential"));
    EXPECT_NE(again["session"]["h2"], first["session"]["h2"]);
    EXPECT_EQ(own.logIn(again["session"])["isnew"], 0);
    EXPECT_FALSE(own.call(again["session"], "user_set", json(R"({"props": {"a": 1}})"), own.login_session)
                     .has("error_code"));

    // This device shares the owner's address, so it is the credential alone that tells them apart.
    Device stranger = device("127.0.0.1");
    // Nothing at all, a wrong one of the right length, and the real one shifted by a character,
    // which is also 32 long.
    for (const std::string& guess : {std::string(), std::string(32, '0'), credential.substr(1) + "x"}) {
        EXPECT_EQ(stranger.ask("c1234t1700000000", guess)["error_code"], code(ErrorCode::kForbidden))
            << guess;
    }
    service.edit([&](World& world) {
        // The device's document must not contain the credential as it was handed out.
        EXPECT_THAT(toJson(world.documents.open("device", "c1234t1700000000")), Not(HasSubstr(credential)));
    });
}

// A player of a server whose devices had no credentials yet, last logged in from this machine.
void addOlderPlayer(World& world) {
    // Registered directly in the world and not through a device, so no credential exists for this
    // player.
    Player& kira = registerPlayer(world, {"kira", "HEXLUME"});
    kira.peer = "127.0.0.1";
    kira.experience = 500;
    kira.money_real = 70;
    kira.props.set("war_nick", "Kira");
}

// An address is no proof: another program of the same machine, a housemate behind the same router or
// every peer of a tunnel shares it.
TEST_F(DeviceSessions, APlayerFromBeforeCredentialsGoesToNoDeviceWithoutItsHostsWord) {
    service.edit(addOlderPlayer);
    // The first address is the one that the player last used, and it is refused just like the
    // other.
    for (const char* peer : {"127.0.0.1", "127.0.0.2"}) {
        const Value refused = device(peer).ask("kira");
        EXPECT_EQ(refused["error_code"], code(ErrorCode::kForbidden)) << peer;
        EXPECT_THAT(refused["error_message"].text(), HasSubstr("--hand-over kira")) << peer;
    }
    // A refused request leaves no document behind, which could otherwise pass for a claim already
    // made.
    service.edit([](World& world) { EXPECT_TRUE(world.documents.open("device", "kira").empty()); });
}

class HandedOver : public DeviceSessions {
protected:
    // Starts the service with kira named as handed over. Simulated players are switched off.
    HandedOver() : DeviceSessions({.handed_over = {"kira"}, .simulated_players = false}) {}
};

TEST_F(HandedOver, APlayerThatItsHostHandsOverGoesToTheFirstDeviceWithAllProgress) {
    service.edit(addOlderPlayer);
    const Player before = service.player("kira");
    // The address differs from the one in kira's record, as handing over does not depend on it.
    Device own = device("127.0.0.2");
    const Value claim = own.ask("kira");
    ASSERT_EQ(claim["credential"].text().size(), 32u);
    EXPECT_EQ(own.logIn(claim["session"])["isnew"], 0);
    const Player after = service.player("kira");
    EXPECT_EQ(after.experience, before.experience);
    EXPECT_EQ(after.money_real, before.money_real);
    EXPECT_EQ(toJson(after.props), toJson(before.props));

    // The claim is used up. Without the credential even the address that made it is refused.
    for (const char* peer : {"127.0.0.1", "127.0.0.2"})
        EXPECT_EQ(device(peer).ask("kira")["error_code"], code(ErrorCode::kForbidden)) << peer;
    EXPECT_FALSE(own.ask("kira", claim["credential"].text()).has("error_code"));
}

// The name bot1 belongs to a simulated player, and "a,b" would fall apart in a list that is joined
// by commas. The empty name and the one with a slash are refused too, and so is an unknown host
// for an otherwise good name.
TEST_F(DeviceSessions, NamesThatOthersOwnOrThatBreakListsAreRefused) {
    service.preparePlayer("bot1", {});
    service.edit([](World& world) { world.players.get("bot1").simulated = true; });
    Device own = device("127.0.0.1");
    for (const char* uid : {"bot1", "w0123456789ab", "system_news", "a,b", "", "x/y"}) {
        EXPECT_TRUE(own.ask(uid).has("error_code")) << uid;
    }
    EXPECT_TRUE(own.ask("kira", "", "ELSEWHERE").has("error_code"));
}

// A player costs nothing to make, so that a share of a board per sender means something only while one
// address cannot make sender after sender.
TEST_F(DeviceSessions, NewPlayersOfOneNetworkAreBoundedInTime) {
    // Raised for each attempt, so that no uid or token repeats and an attempt is not taken for a
    // returning player.
    int made = 0;
    const auto newcomer = [&](const std::string& peer) {
        return device(peer).ask("c" + std::to_string(++made) + "t1700000000").has("credential");
    };
    // A visit to the browser's page draws on the same allowance as a new device. The token is the
    // counter padded to 32 digits.
    const auto visitor = [&](const std::string& peer) {
        const Form form = {{"token", fmt::format("{:032}", ++made)}};
        return send({.is_post = true, .target = "/play/visit", .body = form.encode(), .peer = peer}).status ==
               Status::kOk;
    };
    Device own = device("127.0.0.1");
    const Value first = own.ask("c0t1700000000");
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(newcomer("127.0.0.2")) << i;
    for (const char* same : {"127.0.0.1", "127.1.2.3", "::1", "::ffff:127.0.0.5"}) {
        EXPECT_FALSE(newcomer(same)) << same;
        EXPECT_FALSE(visitor(same)) << same;
    }
    EXPECT_FALSE(own.ask("c0t1700000000", first["credential"].text()).has("error_code"))
        << "a player's own device is no newcomer";

    // Both addresses lie in 2001:db8:0:0::/64, and the devices and visitors take turns, so the
    // four fill one allowance.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(i % 2 ? newcomer("2001:db8::1") : visitor("2001:db8::2:0:3")) << i;
    EXPECT_FALSE(newcomer("2001:db8::ffff:1")) << "the same /64";
    // Another /64 with nothing used of its own, refused because its /48 has already had its four.
    EXPECT_FALSE(newcomer("2001:db8:0:1::1")) << "the same /48";
    EXPECT_TRUE(newcomer("2001:db8:1::1"));
    EXPECT_TRUE(newcomer("192.0.2.1"));

    // A quarter of an hour gives back one of the four. The newcomer takes it, and the visitor
    // right after is refused.
    pass(kMsPerHour / 4);
    EXPECT_TRUE(newcomer("127.0.0.3"));
    EXPECT_FALSE(visitor("127.0.0.3"));
}

// The attack that the bound answers: a flood of fresh senders would push a friend's messages off a board.
TEST_F(DeviceSessions, AFloodOfFreshSendersLeavesAFriendsMessagesOnTheBoard) {
    // Asks and logs in as one step. It returns nothing when the server refuses the new player,
    // which the flood expects for most of its attempts.
    const auto sender = [&](const std::string& uid, const std::string& peer) -> std::optional<Device> {
        Device made = device(peer);
        const Value answer = made.ask(uid);
        if (!answer.has("session")) return std::nullopt;
        made.logIn(answer["session"]);
        made.session = answer["session"];
        return made;
    };
    // The two friends come from networks of their own, so they take nothing from the flood's
    // allowance.
    std::optional<Device> victim = sender("c1t1", "192.0.2.1");
    std::optional<Device> friendly = sender("c2t2", "192.0.2.2");
    const auto post = [&](Device& from, const std::string& text) {
        const Value message = Value::record({{"msg", text}});
        from.call(from.session, "user_addmsg",
                  Value::record({{"target_uid", "c1t1"}, {"text", toJson(message)}}), from.login_session);
    };
    for (int i = 0; i < 5; ++i) post(*friendly, "hello " + std::to_string(i));
    int flooders = 0;
    for (int i = 0; i < 60; ++i) {
        std::optional<Device> flooder =
            sender("f" + std::to_string(i) + "t1", fmt::format("127.0.{}.{}", i / 8, 2 + i % 8));
        if (!flooder) continue;
        ++flooders;
        for (int j = 0; j < 10; ++j) post(*flooder, "spam");
    }
    EXPECT_EQ(flooders, 4);
    int kept = 0;
    for (const Value& entry : service.player("c1t1").diary.items())
        kept += entry["msg"].text().starts_with("hello");
    // Four flooders with ten posts each make 40, and with the five greetings 45 entries, which fit
    // on a board of 60. With all sixty admitted, the board would overflow.
    EXPECT_EQ(kept, 5);
}

// An IPv4 address stands for itself, also when it is written as a mapped IPv6 one, and loopback is
// one network in both families. Other IPv6 addresses are cut to their /64.
TEST(Newcomers, AnAddressIsCountedByTheNetworkThatItsPartyHolds) {
    for (const auto& [peer, network] : std::initializer_list<std::pair<const char*, const char*>>{
             {"192.0.2.7", "192.0.2.7"},
             {"::ffff:192.0.2.7", "192.0.2.7"},
             {"127.0.0.9", "127.0.0.0/8"},
             {"::1", "127.0.0.0/8"},
             {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
             {"2001:db8:1:2::", "2001:db8:1:2::/64"},
         }) {
        EXPECT_EQ(networkOf(peer), network) << peer;
    }
    // The site is the /48 of an IPv6 address. An empty result means that there is no such wider
    // network to count, as for IPv4 and loopback.
    for (const auto& [peer, site] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2001:db8:1:2:3:4:5:6", "2001:db8:1::/48"},
             {"2001:db8:1:ffff::", "2001:db8:1::/48"},
             {"192.0.2.7", ""},
             {"::ffff:192.0.2.7", ""},
             {"::1", ""},
         }) {
        EXPECT_EQ(siteOf(peer), site) << peer;
    }
}

// Each /64 of one /48 would be a network of its own, and a site holds 65,536 of them: by its /64s alone, one
// site would fill what the newcomers remember, and no other network could make a player.
TEST(Newcomers, OneSiteCannotFillWhatTheyRemember) {
    Newcomers newcomers(4);
    int admitted = 0;
    // The loop's number becomes the fourth group, so each address has a /64 of its own within one
    // /48.
    for (int i = 0; i < static_cast<int>(Newcomers::kMaxAddresses); ++i)
        admitted += newcomers.admit(fmt::format("2001:db8:7:{:x}::1", i), 0) ? 1 : 0;
    EXPECT_EQ(admitted, 4);
    // The four admitted /64s and their /48. The refused attempts left no entry, and that keeps
    // room for other networks.
    EXPECT_EQ(newcomers.rememberedAddresses(), 5u);
    EXPECT_TRUE(newcomers.admit("2001:db8:8::1", 0));
    EXPECT_TRUE(newcomers.admit("192.0.2.1", 0));
    // Four an hour is one per 15 minutes, so seven and a half are too few and the next line's 15
    // are enough.
    EXPECT_FALSE(newcomers.admit("2001:db8:7:ffff::1", kMsPerHour / 8)) << "a quarter of an hour each";
    EXPECT_TRUE(newcomers.admit("2001:db8:7:ffff::1", kMsPerHour / 4));
}

TEST(Newcomers, WhatTheyRememberIsBounded) {
    Newcomers newcomers(4);
    const auto address = [](std::size_t index) {
        // Each index gives another IPv4 address and so another network: 300 becomes 10.1.44.1.
        return fmt::format("10.{}.{}.1", index / 256, index % 256);
    };
    for (std::size_t i = 0; i < Newcomers::kMaxAddresses; ++i)
        ASSERT_TRUE(newcomers.admit(address(i), 0)) << i;
    // The memory is full, so a new network is refused although it has made no player yet.
    // Admitting it uncounted would leave it without a bound.
    EXPECT_FALSE(newcomers.admit("192.0.2.1", 0));
    EXPECT_EQ(newcomers.rememberedAddresses(), Newcomers::kMaxAddresses);
    // Each remembered network had used one of its four, which a quarter of an hour gives back.
    // Their entries are then dropped, and the newcomer's is the one that remains.
    EXPECT_TRUE(newcomers.admit("192.0.2.1", kMsPerHour / 4));
    EXPECT_EQ(newcomers.rememberedAddresses(), 1u);
}

}  // namespace
}  // namespace apsis::server
