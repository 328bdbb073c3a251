/*
 * Checks how settings text and files are laid over the one Settings object that settings()
 * returns. Before each test the fixture loads the settings.json from the source tree, and
 * afterwards it assigns a default Settings, so no test sees what another one loaded. The tests
 * then apply further text on top, or feed in faulty input and look at both the error and what is
 * left of the settings.
 */
#include "core/settings.h"

#include <gmock/gmock.h>

namespace apsis {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

class SettingsFile : public testing::Test {
protected:
    SettingsFile() { applySettingsFile(APSIS_SOURCE_DIR "/content/settings.json"); }
    ~SettingsFile() override { settings() = {}; }
};

TEST_F(SettingsFile, ShipsNamingTheLocalServerOnly) {
    const Settings& s = settings();
    for (const std::string& url :
         {s.host_hx.config_url, s.host_vk.config_url, s.host_od.config_url, s.device_url, s.game_group_url,
          s.payment_url, s.analytics_url, s.avatar_generator_url, s.avatar_upload_url, s.image_proxy_url}) {
        // The slash added to both sides lets an address that is just the server pass, while a
        // longer port such as 84701 would still fail.
        EXPECT_THAT(s.address(url) + "/", StartsWith("http://127.0.0.1:8470/"));
    }
}

TEST_F(SettingsFile, ALaterFileReplacesOnlyWhatItGives) {
    const std::string payments = settings().payment_url;
    applySettings(R"({"server_url": "http://localhost:1", "host_vk": {"config_url": "/vk"}, "mobile": true})",
                  "");
    EXPECT_EQ(settings().address(settings().host_vk.config_url), "http://localhost:1/vk");
    // An address that carries its own scheme comes back unchanged; only "/vk" above is joined to
    // server_url.
    EXPECT_EQ(settings().address("https://cdn.test/a"), "https://cdn.test/a");
    EXPECT_EQ(settings().payment_url, payments);
    EXPECT_TRUE(settings().mobile);
}

TEST_F(SettingsFile, AFaultIsNamedWithItsPlaceAndChangesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"mobile\": true,\n \"asset_host\" 1}", "line 2"},
        {"[]", "object"},
        {R"({"mobile": true, "host_vk": {"secret": "x"}})", "host_vk.secret"},
        {R"({"mobile": true, "console_tap_count": 1.5})", "console_tap_count"},
        {R"({"image_hosts_direct": ["a", 1]})", "image_hosts_direct"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT([&] { applySettings(c.first, "mine.json"); },
                    ThrowsMessage<SettingsError>(AllOf(StartsWith("mine.json: "), HasSubstr(c.second))));
        // Three of the texts set mobile before their fault, so a text applied key by key until the
        // error would show up here as true.
        EXPECT_FALSE(settings().mobile);
    }
    EXPECT_THROW(applySettingsFile(APSIS_SOURCE_DIR "/no-such-file.json"), SettingsError);
    // This path exists but is a directory, and it has to fail with the same error type as a
    // missing file.
    EXPECT_THROW(applySettingsFile(APSIS_SOURCE_DIR), SettingsError);
    // A device that never ends is refused, not read until memory runs out.
    EXPECT_THROW(applySettingsFile("/dev/zero"), SettingsError);
}

}  // namespace
}  // namespace apsis
