// What an upload may cost the server: nothing before the session is checked, and no more to keep than the
// largest picture that the game shows.
#include "server/service_fixture.h"
#include "server/upload_form.h"

namespace apsis::server {
namespace {

// Its left half red and its right half blue.
std::string twoColourPng(int width, int height) {
    Pixels pixels(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = pixels.at(x, y);
            // Channel 0 is red and channel 2 is blue. In a width of 60, columns 0 to 29 are red.
            pixel[x < width / 2 ? 0 : 2] = 0xFF;
            pixel[3] = 0xFF;
        }
    }
    return *encodePng(pixels);
}

class UploadLimits : public ServiceTest {
protected:
    Value upload(const Form& session, const std::string& file) {
        return json(send(multipart(session, file)).body);
    }

    ApiClient kira = join("kira");
};

// Two sessions are tried: one that the server signed for a visitor who has not logged in, and one
// of a player with another session id put in after signing.
TEST_F(UploadLimits, NothingIsDecodedForABrowserThatNeverLoggedInOrAnEndedSession) {
    const Value visit =
        json(send({.is_post = true, .target = "/play/visit", .body = "token=" + std::string(32, 'a')}).body);
    const Value signed_session = visit["session"];
    // The visit calls its key "hkey", while the form sends it as "hr".
    const Form never_logged_in = {{"uid", signed_session["refnick"].text()},
                                  {"h1", signed_session["h1"].text()},
                                  {"h2", signed_session["h2"].text()},
                                  {"hr", signed_session["hkey"].text()}};
    Form ended = kira.signedForm({});
    ended.set("session", "0123456789abcdef0123456789abcdef");
    for (const Form& session : {never_logged_in, ended}) {
        // The file is no picture, so the answer about the session shows that the session was
        // judged first.
        EXPECT_EQ(upload(session, "not a picture")["error_code"], code(ErrorCode::kOldSession))
            << session.get("uid");
    }
}

TEST_F(UploadLimits, APictureIsKeptNoLargerThanTheGameShowsIt) {
    struct Case {
        int width, height;
        int stored_width, stored_height;
    };
    // The picture is fitted into 100 by 100 with its proportions kept: 1024 x 512 is divided by
    // 10.24 to 100 x 50, and 60 x 200 is halved to 30 x 100. One that fits already, such as 40 x
    // 30, is not enlarged.
    for (const Case& each :
         {Case{1024, 512, 100, 50}, Case{300, 300, 100, 100}, Case{60, 200, 30, 100}, Case{40, 30, 40, 30}}) {
        const Value answer = upload(kira.signedForm({}), twoColourPng(each.width, each.height));
        const Expected<Pixels> stored = decodeImage(get(answer["url"].text()).body);
        ASSERT_TRUE(stored) << each.width << "x" << each.height;
        EXPECT_EQ(stored->width, each.stored_width);
        EXPECT_EQ(stored->height, each.stored_height);
        // The samples lie near the two edges, away from the seam where scaling may blend the
        // colours. They show that the whole picture was scaled and not a piece cut out of it.
        EXPECT_EQ(stored->argbAt(1, stored->height / 2), 0xFFFF0000u);
        EXPECT_EQ(stored->argbAt(stored->width - 2, stored->height / 2), 0xFF0000FFu);
    }
    // 1024 is accepted above, so this is one pixel too many. The height is small, which leaves the
    // width as the reason.
    EXPECT_EQ(upload(kira.signedForm({}), twoColourPng(1025, 8))["error_code"], code(ErrorCode::kMalformed))
        << "wider than the server decodes";
}

}  // namespace
}  // namespace apsis::server
