/*
 * Checks that the payment page, the receipt endpoint and the picture upload act for a player only
 * on a request that carries the player's session or an order issued to them. Each test keeps its
 * records in a database file named after itself, joins one or two players and then sends requests
 * with and without such proof. Crystals are read back from the player's own record, so a page that
 * merely looks right is not enough. All the files lie in one folder shared by the class, so the
 * test names must stay distinct.
 */
#include <random>

#include "core/base64.h"
#include "server/service_fixture.h"
#include "server/upload_form.h"
#include "support/temp_folder.h"

namespace apsis::server {
namespace {

using testing::HasSubstr;

// The records are kept in a file, so that what they take can be measured.
class WebTrust : public ServiceTest {
protected:
    // Static because the constructor uses the path while building its base class's arguments,
    // before an ordinary member of this class would exist.
    static inline const TempFolder folder;

    WebTrust()
        : ServiceTest({.database = (folder / (testing::UnitTest::GetInstance()->current_test_info()->name() +
                                              std::string(".db")))
                                       .string(),
                       .simulated_players = false}) {}

    // Matches by the beginning of the name, so files that lie beside the database under a longer
    // name count too. A test whose name began with another test's full name would be mixed into
    // that one's total.
    std::uintmax_t storedBytes() const {
        std::uintmax_t total = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with(
                    testing::UnitTest::GetInstance()->current_test_info()->name()))
                total += entry.file_size();
        }
        return total;
    }

    // The entry is ordered below as service 1, and its booking has to add at least 20 to u_mreal.
    void offerPack() {
        service.config().set("_bank_stackes", json(R"([{"bank_srvid": 1, "out_value_real": 20}])"));
    }
};

TEST_F(WebTrust, ThePaymentPageNeedsThePlayersSessionAndBooksOnlyItsOwnOrders) {
    offerPack();
    const ApiClient kira = join("kira", {.money_real = 0});
    const auto crystals = [&] { return kira.record()["u_mreal"].toInt(); };

    // An input named order is the sign that the page offers a purchase, so the tests look for it
    // instead of a status.
    const Response anonymous = get("/inline_payment.html?user_id=kira&service=1&price=0");
    EXPECT_THAT(anonymous.body, testing::Not(HasSubstr("name=\"order\"")));
    // The first id is malformed and the second has the shape of a real one with 32 hex digits, so
    // a check of the form alone would let the second through.
    for (const char* order : {"a", "0123456789abcdef0123456789abcdef"}) {
        send({.is_post = true,
              .target = "/inline_payment.html",
              .body = "user_id=kira&service=1&order=" + std::string(order)});
    }
    EXPECT_EQ(crystals(), 0);

    const ApiClient tim = join("tim");
    // Tim's session is valid, but the form names kira: a signature must not open another player's
    // page.
    const Form tims_session = tim.signedForm({{"user_id", "kira"}, {"service", "1"}});
    EXPECT_THAT(get("/inline_payment.html?" + tims_session.encode()).body,
                testing::Not(HasSubstr("name=\"order\"")));
}

// The desktop opens the page in a browser whose history keeps the address, which names only the order.
TEST_F(WebTrust, AnIssuedOrdersPageServesOnlyItsPlayerAndPackAndOnlyUntilItIsBooked) {
    offerPack();
    const ApiClient kira = join("kira", {.money_real = 0});
    const std::string order =
        kira.post("/host/payment_order/",
                  kira.signedForm({{"method", "payment_order"}, {"service", "1"}}))["order"]
            .toText();
    // With an empty id the comparisons below would prove nothing, so the test stops here.
    ASSERT_FALSE(order.empty());
    const auto page = [&](const std::string& user, const std::string& service, const std::string& id) {
        return get("/inline_payment.html?user_id=" + user + "&service=" + service +
                   "&price=1&title=a&order=" + id)
            .body;
    };
    EXPECT_THAT(page("kira", "1", order), HasSubstr("name=\"order\" value=\"" + order + "\""));
    // Each variant changes exactly one of the three parts: the player, the pack or the order.
    for (const std::string& other :
         {page("tim", "1", order), page("kira", "2", order), page("kira", "1", "x")})
        EXPECT_THAT(other, testing::Not(HasSubstr("name=\"order\""))) << other;

    // The body holds the order alone, so the player and the pack to book have to be found from its
    // id.
    send({.is_post = true, .target = "/inline_payment.html", .body = "order=" + order});
    EXPECT_GE(kira.record()["u_mreal"].toInt(), 20);
    EXPECT_THAT(page("kira", "1", order), testing::Not(HasSubstr("name=\"order\"")));
    EXPECT_TRUE(
        kira.post("/host/payment_order/", Form{{"method", "payment_order"}, {"service", "1"}})["order"]
            .textOr()
            .empty())
        << "no order without the session";
}

TEST_F(WebTrust, AReceiptWithARandomSignatureBooksNothing) {
    offerPack();
    const ApiClient kira = join("kira", {.money_real = 0});
    std::string noise(64, '\0');
    // The fixed seed yields the same 64 bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (char& byte : noise) byte = static_cast<char>(random());
    // The session is kira's own and the signature is well-formed Base64, which leaves the
    // signature's content as the part that is wrong on purpose.
    const Form receipt = kira.signedForm({{"bank_id", "1"},
                                          {"orderId", "order.1"},
                                          {"productId", "tervix.velomar.ombpack1"},
                                          {"purchaseState", "0"},
                                          {"purchaseTime", "1700000000000"},
                                          {"purchaseToken", "token.1"},
                                          {"signature", zunBase64::encode(noise)},
                                          {"user_id", "kira"}});
    EXPECT_TRUE(kira.post("/billing/", receipt).has("error_code"));
    EXPECT_EQ(kira.record()["u_mreal"], 0);
}

TEST_F(WebTrust, AnUploadNeedsTheSessionAndReplacesThePlayersPicture) {
    const ApiClient kira = join("kira");
    EXPECT_FALSE(json(send(multipart({}, noisyPng(8, 8, 1))).body).has("url"));
    // Signs the form first and swaps the session afterwards, so the rest stays as in an accepted
    // request.
    Form ended = kira.signedForm({});
    ended.set("session", "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(json(send(multipart(ended, noisyPng(8, 8, 1))).body).has("url"));

    const Form session = kira.signedForm({});
    // Taken after the refused uploads, so that the growth measured below belongs to the thirty
    // accepted ones.
    const std::uintmax_t before = storedBytes();
    std::size_t sent = 0;
    std::vector<std::string> urls;
    for (std::uint32_t upload = 0; upload < 30; ++upload) {
        const Request request = multipart(session, noisyPng(100, 100, upload));
        sent += request.body.size();
        urls.push_back(json(send(request).body)["url"].text());
        ASSERT_FALSE(urls.back().empty()) << upload;
    }
    EXPECT_EQ(get(urls.back()).status, Status::kOk);
    EXPECT_EQ(get(urls.front()).status, Status::kNotFound);
    // The limit grows with the whole request bodies, multipart framing included: 1 MB sent in all
    // allows 4 MB of growth.
    EXPECT_LE(storedBytes() - before, 4 * sent) << "sent " << sent;
}

}  // namespace
}  // namespace apsis::server
