/*
 * Applies JSON settings to one process-wide Settings object, either completely or not at all. A
 * text is parsed, the settings in force are copied, and a table of dotted keys with typed pointers
 * into that copy directs each value to its field. The copy replaces the settings in force only
 * after the whole document has been read. Faults in reading, parsing, keys or value kinds surface
 * as SettingsError and leave the loop before that replacement.
 */
#include "core/settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <variant>

#include "base/json.h"
#include "platform/files.h"

namespace apsis {
namespace {

// The target points into the Settings given to fieldsOf, so a table must not outlive that object.
// Each pointer type in the variant needs a matching store overload.
struct Field {
    std::string_view key;
    std::variant<std::string*, std::vector<std::string>*, bool*, int*> target;
};

// A dotted key matches a nested record, {"host_hx": {"config_url": ...}}, as well as the same key
// written flat.
std::vector<Field> fieldsOf(Settings& s) {
    return {
        {"server_url", &s.server_url},
        {"host_hx.config_url", &s.host_hx.config_url},
        {"host_vk.config_url", &s.host_vk.config_url},
        {"host_od.config_url", &s.host_od.config_url},
        {"device_url", &s.device_url},
        {"game_group_url", &s.game_group_url},
        {"payment_url", &s.payment_url},
        {"asset_host", &s.asset_host},
        {"page_domain", &s.page_domain},
        {"analytics_url", &s.analytics_url},
        {"analytics_property", &s.analytics_property},
        {"analytics_domain", &s.analytics_domain},
        {"avatar_generator_url", &s.avatar_generator_url},
        {"avatar_upload_url", &s.avatar_upload_url},
        {"image_proxy_url", &s.image_proxy_url},
        {"image_hosts_direct", &s.image_hosts_direct},
        {"image_hosts_with_referrer", &s.image_hosts_with_referrer},
        {"image_hosts_with_headers", &s.image_hosts_with_headers},
        {"external_music_domain", &s.external_music_domain},
        {"energy_marker", &s.energy_marker},
        {"experience_marker", &s.experience_marker},
        {"digest_placeholder", &s.digest_placeholder},
        {"signature_marker", &s.signature_marker},
        {"mobile", &s.mobile},
        {"store_public_key", &s.store_public_key},
        {"store_test_key", &s.store_test_key},
        {"console_password", &s.console_password},
        {"console_tap_count", &s.console_tap_count},
        {"editor_keyword", &s.editor_keyword},
        {"virus_tag_separator", &s.virus_tag_separator},
        {"bot_ppic_url", &s.bot_ppic_url},
    };
}

// Each stores a value and tells whether it was of the field's kind.
bool store(const Value& value, std::string& field) {
    // The field is written before the kind is checked. This does no harm because applySettings
    // passes a copy, which is dropped on an error.
    field = value.text();
    return value.isText();
}

bool store(const Value& value, bool& field) {
    field = value.truthy();
    return value.isBoolean();
}

bool store(const Value& value, int& field) {
    field = value.toInt();
    // The round trip through int rejects fractions: 10.5 is stored as 10 and no longer equals the
    // value. The strict comparison rejects the text "10" as well.
    return value.strictEquals(field);
}

bool store(const Value& value, std::vector<std::string>& field) {
    // A list replaces the earlier one instead of extending it, and an empty list is accepted.
    field.clear();
    for (const Value& item : value.items()) {
        if (!store(item, field.emplace_back())) return false;
    }
    return value.isList();
}

void readRecord(const Value& record, const std::string& prefix, const std::vector<Field>& fields,
                std::string_view file_name) {
    for (const Value::Entry& entry : record.entries()) {
        // Such an entry serves as a comment at any depth, whatever its value.
        if (entry.first.starts_with("//")) continue;
        const std::string key = prefix + entry.first;
        const Value& value = entry.second;
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const Field& known) { return known.key == key; });

        if (field != fields.end()) {
            // The type of the pointer picks the store overload.
            if (std::visit([&](auto* target) { return store(value, *target); }, field->target)) continue;
            throw SettingsError(fmt::format("{}: \"{}\" has a value of the wrong kind", file_name, key));
        }
        // An unknown key with a record is taken for a group, and its members are looked up under
        // the longer key.
        if (!value.isRecord())
            throw SettingsError(fmt::format("{}: \"{}\" is not a setting", file_name, key));
        readRecord(value, key + ".", fields, file_name);
    }
}

Value parseSettings(std::string_view json, std::string_view file_name) {
    try {
        return parseJson(json);
    } catch (const JsonError& error) {
        // Gives callers a single error type and adds the file name.
        throw SettingsError(fmt::format("{}: {}", file_name, error.what()));
    }
}

}  // namespace

std::string Settings::address(std::string_view url) const {
    if (!url.starts_with('/')) return std::string(url);
    // Drops all closing slashes, so that "host//" and "/pay" give "host/pay". If nothing but
    // slashes is there, the search result plus one wraps to 0 and the root is empty.
    const std::string root = server_url.substr(0, server_url.find_last_not_of('/') + 1);
    return url == "/" ? root : root + std::string(url);
}

Settings& settings() {
    // Built on the first call and never replaced as an object, so a reference to it stays valid
    // while later settings change its contents.
    static Settings in_force;
    return in_force;
}

void applySettings(std::string_view json, std::string_view file_name) {
    const Value document = parseSettings(json, file_name);
    if (!document.isRecord()) throw SettingsError(fmt::format("{}: expected a JSON object", file_name));
    // Starting from the settings in force lets several texts be layered, each overriding just the
    // keys it names.
    Settings changed = settings();
    readRecord(document, "", fieldsOf(changed), file_name);
    settings() = std::move(changed);
}

void applySettingsFile(const std::string& path) {
    const Expected<std::string> json = readWholeFile(path);
    if (!json) throw SettingsError(path + ": cannot be read");
    applySettings(*json, path);
}

}  // namespace apsis
