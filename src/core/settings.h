// What differs from one deployment to the next: addresses, markers, public keys. The values, each with
// its explanation, are in content/settings.json.
//
// A new setting takes a field here, a row in the table of settings.cpp and an entry in that file.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace apsis {

class Bundle;

struct Settings {
    struct HostProfile {
        std::string config_url;
    };

    std::string server_url = "http://127.0.0.1:8470/";

    // Makes a full address of one of the fields below, in which a leading "/" stands for server_url. A
    // lone "/" gives the server without a closing slash, ready for a path to be appended.
    std::string address(std::string_view url) const;

    HostProfile host_hx, host_vk, host_od;
    std::string device_url;
    std::string game_group_url;
    std::string payment_url;
    std::string asset_host;
    std::string page_domain;

    std::string analytics_url;
    std::string analytics_property;
    std::string analytics_domain;

    std::string avatar_generator_url;
    std::string avatar_upload_url;
    std::string image_proxy_url;
    std::vector<std::string> image_hosts_direct;
    std::vector<std::string> image_hosts_with_referrer;
    std::vector<std::string> image_hosts_with_headers;
    std::string external_music_domain;

    std::string energy_marker;
    std::string experience_marker;
    std::string digest_placeholder;
    std::string signature_marker;

    bool mobile = false;
    std::string store_public_key;
    std::string store_test_key;

    std::string console_password;
    int console_tap_count = 10;
    std::string editor_keyword;
    std::string virus_tag_separator;
    std::string bot_ppic_url;
};

// Its text names the file and the position or the key at fault.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The settings in force. Until they are loaded, the defaults above.
Settings& settings();

// Takes the keys that a settings text gives and keeps the others. On a SettingsError nothing has changed.
void applySettings(std::string_view json, std::string_view file_name);

// The same for a file, which must exist. Needs no platform, so the local server uses it too.
void applySettingsFile(const std::string& path);

// The client's start: applies the bundled "settings.json", then the file that APSIS_SETTINGS names, if any,
// and gives the console its password.
void loadSettings(const Bundle& bundle);

}  // namespace apsis
