// A site that points a name of its own at the player's machine can read what its page sends to the server
// there. Such a request names that site as its host, and nothing that signs, claims or books answers it.
#include <span>

#include "server/own_pages.h"
#include "server/service_fixture.h"

namespace apsis::server {
namespace {

constexpr char kForeignHost[] = "evil.example:8470";
constexpr char kForeignPage[] = "http://evil.example:8470";

class ForeignHosts : public ServiceTest {
protected:
    Response sendFrom(Request request, const std::string& host, const std::string& origin) {
        request.host = host;
        request.origin = origin;
        return send(request);
    }
};

TEST(OwnHosts, AreAddressesLocalhostAndTheNameOfTheSettings) {
    applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json");
    for (const char* host :
         {"127.0.0.1:8470", "127.0.0.1", "192.168.1.20:8470", "[::1]:8470", "localhost:8470", "LocalHost"}) {
        EXPECT_TRUE(isOwnHost(host)) << host;
    }
    for (const char* host : {"evil.example:8470", "127.0.0.1.evil.example", "localhost.evil.example:8470",
                             "1.2.3.4.nip.example", "", ":8470"}) {
        EXPECT_FALSE(isOwnHost(host)) << host;
    }
}

// A player from before devices had credentials goes to the first device that asks from the player's own
// machine, which such a page is sent from.
TEST_F(ForeignHosts, NeitherSignNorClaimNorBook) {
    service.config().set("_bank_stackes", json(R"([{"bank_srvid": 1, "out_value_real": 20}])"));
    const ApiClient kira = join("kira");
    const Form visit = {{"token", std::string(32, 'a')}};
    const Form payment = kira.signedForm({{"user_id", "kira"}, {"service", "1"}});
    const Form info = kira.signedForm({{"method", "info"}});
    const Form receipt = kira.signedForm({{"user_id", "kira"}, {"orderId", "1"}, {"purchaseState", "0"}});
    const Request claim = {.is_post = true,
                           .target = "/device/",
                           .body = Form{{"uid", "kira"}, {"host_id", "HEXLUME"}}.encode()};
    const std::vector<Request> requests = {
        claim,
        {.is_post = true, .target = "/play/visit", .body = visit.encode()},
        {.target = "/inline_payment.html?" + payment.encode()},
        {.is_post = true, .target = "/inline_payment.html", .body = "order=1"},
        {.is_post = true, .target = "/host/", .body = info.encode()},
        {.is_post = true, .target = "/billing/", .body = receipt.encode()},
        kira.realtimeRequest("chat_msg", R"({"text": "Привет"})"),
    };
    for (const Request& request : requests) {
        for (const auto& [host, origin] :
             {std::pair{kForeignHost, kForeignPage}, {kForeignHost, ""}, {"127.0.0.1:8470", kForeignPage}}) {
            EXPECT_EQ(sendFrom(request, host, origin).status, Status::kForbidden)
                << request.target << " from " << host << " " << origin;
        }
    }
    EXPECT_FALSE(
        service.subscribe({.target = kira.subscription(), .host = kForeignHost}, std::make_shared<Inbox>()));

    const auto from_own_page = [&](const Request& request) {
        return sendFrom(request, "127.0.0.1:8470", "http://127.0.0.1:8470");
    };
    EXPECT_TRUE(json(from_own_page(claim).body).has("credential"));
    for (const Request& request : std::span(requests).subspan(1))
        EXPECT_NE(from_own_page(request).status, Status::kForbidden) << request.target;
}

}  // namespace
}  // namespace apsis::server
