/*
 * Checks what the server gives to a browser: files of its content, the payment page, generated and
 * uploaded pictures, and pictures passed on by address. Most tests send requests through the whole
 * service. The StaticFiles tests call serveStatic directly on a temporary folder, so that they can
 * rewrite, age or replace a page and its compressed copy between two requests. There the times of
 * the files matter, because a copy older than its page is ignored.
 */
#include <chrono>

#include "core/base64.h"
#include "data/user.h"
#include "platform/desktop/receipt_signer.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/image_codec.h"
#include "platform/store.h"
#include "server/service_fixture.h"
#include "server/web/content.h"
#include "support/temp_folder.h"

namespace apsis::server {
namespace {

using testing::HasSubstr;
using Web = ServiceTest;

TEST_F(Web, NoPathOrLinkLeadsOutOfTheContent) {
    // The query is no part of the file's name.
    EXPECT_EQ(get("/items/coin.png?v=1").content_type, "image/png");
    // The same escape is tried in several spellings: %2e stands for a dot and %2f for a slash, so
    // the path must be judged after decoding. A folder, an encoded zero byte and a path without
    // its leading slash are refused as well.
    for (const char* target :
         {"/../server/config.json", "/items/%2e%2e/%2e%2e/server/config.json", "/..%2fembedded/settings.json",
          "//etc/passwd", "/items/coin.png%00.txt", "/items/", "../server/config.json"}) {
        EXPECT_NE(get(target).status, Status::kOk) << target;
    }

    const TempFolder folder;
    // The name of this folder begins with that of the served one, so comparing the two paths as
    // mere text would take the link's target for something inside "public".
    ASSERT_TRUE(replaceFile(folder / "public-not" / "secret", "1"));
    std::filesystem::create_directory(folder / "public");
    std::filesystem::create_symlink(folder / "public-not" / "secret", folder / "public" / "link");
    EXPECT_EQ(serveFile(folder / "public", "/link").status, Status::kNotFound);
}

// A folder with a page and the compressed copy that the build made of it.
class StaticFiles : public testing::Test {
protected:
    StaticFiles() {
        // The page is written before its copy, since a copy that is older than the page is not
        // served.
        write("page.html", kPage);
        write("page.html.gz", kCompressed);
    }

    void write(const std::string& name, std::string_view bytes) {
        ASSERT_TRUE(replaceFile(folder / name, bytes));
    }

    Response serve(Request request, std::string_view path = "/page.html") const {
        return serveStatic(folder.path(), path, request);
    }

    static constexpr std::string_view kPage = "<p>Привет</p>";
    // These bytes are not real gzip. The server passes the copy on as it stands, and the tests
    // only need to tell it from the page.
    static constexpr std::string_view kCompressed = "(gzip)";
    const TempFolder folder;
};

// Clients that ask for a large file at once and read it slowly hold one copy of it between them.
TEST_F(StaticFiles, AnswersThatSendAFileAtOnceShareItsBytes) {
    // The first answer is still held when the second is asked for, so its bytes are there to be
    // shared.
    const Response first = serve({});
    const Response second = serve({});
    ASSERT_TRUE(first.file);
    EXPECT_EQ(first.file, second.file);
    EXPECT_EQ(first.bytes(), kPage);
    write("page.html", "<p>Пока</p>");
    EXPECT_EQ(serve({}).bytes(), "<p>Пока</p>") << "another build of the file is read anew";
}

TEST_F(StaticFiles, TheCompressedCopyGoesOnlyToAClientThatAcceptsIt) {
    // A weight of 0 is a refusal, also when written as 0.000, and an entry for gzip itself
    // outranks the star: "*, gzip;q=0" gets the plain page. Names are compared without regard to
    // case, and x-gzip counts as gzip.
    const struct {
        const char* accepted;
        bool is_compressed;
    } cases[] = {
        {"", false},         {"identity", false},       {"deflate, br", false},
        {"gzip;q=0", false}, {"*, gzip;q=0", false},    {"gzip; q=0.000", false},
        {"gzip", true},      {"br, GZIP;q=0.5", true},  {"x-gzip", true},
        {"*", true},         {"br;q=1, *;q=0.1", true},
    };
    for (const auto& [accepted, is_compressed] : cases) {
        const Response answer = serve({.accept_encoding = accepted});
        EXPECT_EQ(answer.bytes(), is_compressed ? kCompressed : kPage) << accepted;
        EXPECT_EQ(answer.content_encoding, is_compressed ? "gzip" : "") << accepted;
        // The type is that of the page in both forms. Vary is sent with the plain answer too, so
        // that a cache between does not hand one client's form to another.
        EXPECT_EQ(answer.content_type, "text/html; charset=utf-8");
        EXPECT_EQ(answer.vary, "Accept-Encoding");
    }

    // A copy older than its page is of another build, and one that leads out of the folder is none.
    const auto an_hour_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // Only the time changes here and the bytes stay, so the age alone makes the server fall back
    // to the page.
    std::filesystem::last_write_time(folder / "page.html.gz", an_hour_ago);
    EXPECT_EQ(serve({.accept_encoding = "gzip"}).bytes(), kPage);
    const TempFolder elsewhere;
    ASSERT_TRUE(replaceFile(elsewhere / "secret", "secret"));
    std::filesystem::remove(folder / "page.html.gz");
    // The target was written after the page, so its age does not rule it out: the link is refused
    // because it leads elsewhere. Asking for the copy by its own name must fail too.
    std::filesystem::create_symlink(elsewhere / "secret", folder / "page.html.gz");
    EXPECT_EQ(serve({.accept_encoding = "gzip"}).bytes(), kPage);
    EXPECT_EQ(serve({.accept_encoding = "gzip"}, "/page.html.gz").status, Status::kNotFound);
}

TEST_F(StaticFiles, AClientThatHoldsTheCopyIsAnsweredWithItsValidatorAlone) {
    const Response plain = serve({});
    const Response compressed = serve({.accept_encoding = "gzip"});
    EXPECT_THAT(plain.etag, testing::MatchesRegex("\"[0-9a-f]{32}\""));
    // The first 33 characters are the opening quote and the 32 digits. The closing quote is left
    // off, so that the suffix lands inside the quotes.
    EXPECT_EQ(compressed.etag, plain.etag.substr(0, 33) + "-gzip\"");
    EXPECT_EQ(plain.cache_control, "no-cache");

    // The validator may come alone, in a list with the weak mark W/ before it, or as a star that
    // matches whatever is there.
    for (const std::string& held : {plain.etag, "\"other\", W/" + plain.etag, std::string("*")}) {
        const Response answer = serve({.if_none_match = held});
        EXPECT_EQ(answer.status, Status::kNotModified) << held;
        EXPECT_EQ(answer.bytes(), "");
        EXPECT_EQ(answer.etag, plain.etag);
        EXPECT_EQ(answer.content_type, plain.content_type);
    }
    // The validator is of one form of the file, and of one build of it.
    EXPECT_EQ(serve({.if_none_match = compressed.etag}).status, Status::kOk);
    // This client would now get the compressed form, so the validator of the plain one does not
    // match and the file is sent in full.
    EXPECT_EQ(serve({.if_none_match = plain.etag, .accept_encoding = "gzip"}).status, Status::kOk);
    // The copy is written again after the page, or it would count as older than it.
    write("page.html", "<p>Пока</p>");
    write("page.html.gz", kCompressed);
    const Response rebuilt = serve({.if_none_match = plain.etag});
    EXPECT_EQ(rebuilt.status, Status::kOk);
    EXPECT_NE(rebuilt.etag, plain.etag);
    EXPECT_EQ(serve({}, "/missing.html").status, Status::kNotFound);
}

TEST_F(StaticFiles, OnlyAFileNamedForItsDigestIsKeptForGood) {
    // Skips the opening quote of the validator and takes the first 12 digits of the digest.
    const std::string digest = serve({}).etag.substr(1, 12);
    for (const std::string& name : {"page." + digest.substr(0, 8) + ".html", "page." + digest + ".html"})
        write(name, kPage);
    // These two must not be kept: the first has eight hex digits that are not the digest of its
    // bytes, and the second has the right digits but only seven of them.
    write("page.0123abcd.html", kPage);
    write("page." + digest.substr(0, 7) + ".html", kPage);

    // 31536000 seconds are 365 days. Such a name changes with the content, so the client need not
    // ask again.
    const std::string kept = "public, max-age=31536000, immutable";
    EXPECT_EQ(serve({}, "/page." + digest.substr(0, 8) + ".html").cache_control, kept);
    EXPECT_EQ(serve({}, "/page." + digest + ".html").cache_control, kept);
    EXPECT_EQ(serve({}, "/page.0123abcd.html").cache_control, "no-cache");
    EXPECT_EQ(serve({}, "/page." + digest.substr(0, 7) + ".html").cache_control, "no-cache");
    // No compressed copy lies beside this file, so the answer does not depend on the encodings
    // that the client accepts.
    EXPECT_EQ(serve({}, "/page.0123abcd.html").vary, "");
}

TEST_F(Web, APaymentIsBookedByItsButtonAndOnlyOnce) {
    // The button's service gives 20 crystals and one item 201. The gift for the first payment adds
    // 3 crystals, so the first payment makes 23.
    service.config().set("_bank_stackes",
                         json(R"([{"bank_srvid": 1, "out_value_real": 20, "out_artk": "201"}])"));
    service.config().set("srv_first_payment_gift", "2|apply|3");
    // The nickname holds an ampersand and something that looks like a placeholder for the order.
    // The page must show both as plain text, escaped as &amp; and &#123;.
    const ApiClient kira = join("kira", {.money_real = 0, .props = json(R"({"war_nick": "Кира&{order}"})")});
    // The time of the last change of the balance as the host reports it, which is 0 until
    // something is paid.
    const auto changed_at = [&] {
        return kira.post("/host/info/", kira.signedForm({{"method", "info"}}))["balance_change_ts"]
            .toNumber();
    };
    const auto open_page = [&] {
        return get("/inline_payment.html?" +
                   kira.signedForm({{"user_id", "kira"}, {"service", "1"}}).encode())
            .body;
    };
    // Cuts out the value between its quotes, so it relies on the page writing the name and the
    // value of the field in just this order.
    const auto order_on = [](const std::string& page) {
        const std::string field = "name=\"order\" value=\"";
        const std::size_t start = page.find(field) + field.size();
        return page.substr(start, page.find('"', start) - start);
    };

    const std::string page = open_page();
    EXPECT_THAT(page, testing::AllOf(HasSubstr("Тестовый платёж"), HasSubstr("Кира&amp;&#123;order}")));
    // Opening the page again keeps the order while it is unpaid. Once it is booked, a new one is
    // handed out, as checked below.
    EXPECT_EQ(order_on(open_page()), order_on(page));
    EXPECT_EQ(changed_at(), 0);

    // The second press sends the same order and must book nothing, or there would be more than 23
    // crystals.
    for (int press = 0; press < 2; ++press)
        send({.is_post = true, .target = "/inline_payment.html", .body = "order=" + order_on(page)});
    const double first = changed_at();
    EXPECT_GT(first, 0);
    EXPECT_EQ(kira.record()["u_mreal"], 23);
    EXPECT_EQ(kira.record()["flags"], 1);
    EXPECT_EQ(kira.stack(201)["cnt"], 1);
    EXPECT_NE(order_on(open_page()), order_on(page));

    StoreReceipt paid{.order_id = "a", .product_id = "tervix.velomar.ombpack1", .purchase_token = "t"};
    // The signature covers the text made from the other fields, so they must be filled in first.
    paid.signature = receiptSigner(settings().store_test_key)(paid.signedText());
    const Form receipt = {{"bank_id", "1"},
                          {"orderId", paid.order_id},
                          {"productId", paid.product_id},
                          {"purchaseState", "0"},
                          {"purchaseTime", "0"},
                          {"purchaseToken", paid.purchase_token},
                          {"signature", paid.signature},
                          {"user_id", "kira"}};
    // The receipt itself is valid in both of these requests. The first is refused because it
    // carries no session, and the second because tim's session sends a receipt for kira.
    EXPECT_TRUE(kira.post("/billing/", receipt).has("error_code"));
    EXPECT_TRUE(kira.post("/billing/", join("tim").signedForm(receipt)).has("error_code"));
    Form forged = kira.signedForm(receipt);
    // The order is changed after signing, so the signature no longer fits the receipt.
    forged.set("orderId", "b");
    EXPECT_EQ(kira.post("/billing/", forged)["error_code"], code(ErrorCode::kBadSignature));
    // The repeated receipt counts once: 23 + 20 = 43 crystals, without another gift. The two
    // payments counted are the button's and this one.
    for (int repeat = 0; repeat < 2; ++repeat) kira.post("/billing/", kira.signedForm(receipt));
    EXPECT_GT(changed_at(), first);
    EXPECT_EQ(kira.record()["u_mreal"], 43);
    EXPECT_EQ(kira.dats()["pays"], 2);
}

TEST_F(Web, TheGeneratorDrawsItsSteps) {
    const std::string left_half_red = "-xF00F-0000800080ff00ff";
    const Expected<Pixels> picture =
        decodeImage(get("/php_c/avagen.php?size=10&steps=" + left_half_red).body);
    ASSERT_TRUE(picture);
    // Column 2 of 10 lies in the red half. Column 7 lies outside the drawn shape and shows the
    // background.
    EXPECT_EQ(picture->argbAt(2, 5), 0xFFFF0000);
    EXPECT_EQ(picture->argbAt(7, 5), 0xFF17154F);
    // The coordinates break off here, and the request is refused as a whole instead of drawing
    // what can be read.
    EXPECT_EQ(get("/php_c/avagen.php?steps=-xF00F-00").status, Status::kBadRequest);
}

TEST_F(Web, AnUploadKeepsOnlyItsPixels) {
    const ApiClient kira = join("kira");
    const auto upload = [&](const std::string& file) {
        HttpRequest request;
        // The name of the file comes from the client and leads upwards on purpose. The stored name
        // must owe nothing to it: only hex digits and .png are accepted below.
        request.attachFile("upload", "../../evil.html", file, kira.signedForm({}));
        return json(send({.is_post = true,
                          .target = "/php/ava_saver.php",
                          .body = request.body,
                          .content_type = request.content_type})
                        .body);
    };
    const std::string png = *encodePng(Pixels(7, 5));
    EXPECT_FALSE(upload("<html>").has("url"));
    // A real picture with 50,000 spaces behind it is refused, while the few characters behind it
    // further down are accepted and dropped.
    EXPECT_FALSE(upload(png + std::string(50'000, ' ')).has("url"));

    const std::string url = upload(png + "<script>")["url"].text();
    EXPECT_THAT(url, testing::MatchesRegex("/uploads/[0-9a-f]+\\.png"));
    // The server encodes the pixels anew, and encodePng gives the same bytes for the same pixels,
    // so the stored file equals the picture without its tail.
    EXPECT_EQ(get(url).body, png);
}

TEST_F(Web, TheProxyServesOnlyOurOwnPictures) {
    // Nothing has to listen on port 1: the answer is the server's own file at that path.
    EXPECT_EQ(get("/ip2/?http://localhost:1/items/coin.png").bytes(), get("/items/coin.png").bytes());
    // The address may also come encoded in base64, as the game's avatar links do.
    const Expected<Pixels> avatar =
        decodeImage(get("/ip2r/?" + zunBase64::encode(TUser::getAvatarPPic("kira"))).body);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->width, 100);
    // Refused are another host, a scheme that reads files, a page that is no picture although its
    // host is the server's own, and an empty address.
    for (const char* url :
         {"http://example.test/items/coin.png", "file:///etc/passwd", "http://127.0.0.1/support.html", ""}) {
        EXPECT_NE(get(std::string("/ip2r/?") + url).status, Status::kOk) << url;
    }
}

}  // namespace
}  // namespace apsis::server
