// One catalogue entry: how it is read from the configuration, and what it tells.
#include "data/artikul.h"

#include "core/object_util.h"
#include "core/string_util.h"
#include "core/zun.h"
#include "data/game_config.h"

namespace apsis {
namespace {

constexpr int kOrderPositionDigits = 3;
// The order is compared as text, so both parts need a fixed width: unpadded, "10" would sort
// before "9".
constexpr int kSortNumberDigits = 5;

// An address that is not a text becomes the icon instead of being skipped, so the later pictures
// keep the index that `visual_id` refers to. The result has at least one element, even for an
// empty list.
std::vector<std::string> readVisuals(const Value& urls, const std::string& icon_url) {
    std::vector<std::string> visuals;
    for (const Value& url : urls.items()) visuals.push_back(url.textOr(icon_url));
    if (visuals.empty()) visuals.push_back(icon_url);
    return visuals;
}

void readFlags(TArtikul& entry, const Value& record) {
    // This has to come first, because `hasFlag` searches the text stored here.
    entry.flags = zun::coalesceS(record["flags"]);
    entry.isEnabled = !entry.hasFlag("disabled");
    entry.isHidden = entry.hasFlag("cl_hidden");
    entry.isStackable = entry.hasFlag("stackable");
    entry.is_vip = entry.hasFlag("vip");
    entry.is_medal = entry.hasFlag("medal");
    entry.is_lvlupw = entry.hasFlag("lvlupw");
}

// Picks the default profile while reading. A profile marked `primary` takes the place of whatever
// was chosen before it, so the last such one wins. The two usual names only fill an empty default:
// a usual profile followed by a primary one leaves the primary, and so does the reverse order.
// With neither kind, the default stays empty.
void readProfiles(TArtikul& entry, const Value& profiles) {
    for (const auto& [name, source] : profiles.entries()) {
        if (source.isNil()) continue;
        // The reference is good only until the next `emplace_back`, which may move the vector's
        // elements. The default below is therefore a copy.
        const PriceProfile& profile =
            entry.artikul_profiles.emplace_back(PriceProfile::fromRecord(name, source));
        const bool usual = name == GameConfig::ARTKPROFL_BUY || name == GameConfig::ARTKPROFL_USE_ARTK;
        if (source["primary"].looseEquals(1) || (usual && !entry.artikul_profile_def)) {
            entry.artikul_profile_def = profile;
        }
    }
}

// The member is a template argument, so each use is a plain function that fits the function
// pointers in `kFields`.
template <auto kMember>
Value read(const TArtikul& entry) {
    return entry.*kMember;
}

// Data compares the flag fields with 0 and 1.
template <auto kMember>
Value readFlag(const TArtikul& entry) {
    return entry.*kMember ? 1 : 0;
}

// The names that `getField` answers to. A new member stays invisible to conditions and macros
// until it gets a row here, as `enabled_if` and `action` are now. `visuals` needs its own reader
// to turn the vector into a list value.
constexpr std::pair<std::string_view, Value (*)(const TArtikul&)> kFields[] = {
    {"artikul_id", read<&TArtikul::artikul_id>},
    {"artikul_type", read<&TArtikul::artikul_type>},
    {"artikul_style", read<&TArtikul::artikul_style>},
    {"title", read<&TArtikul::title>},
    {"description", read<&TArtikul::description>},
    {"icon_url", read<&TArtikul::icon_url>},
    {"visuals", [](const TArtikul& entry) { return Value::listOf(entry.visuals); }},
    {"sort_order", read<&TArtikul::sort_order>},
    {"uniqness_group", read<&TArtikul::uniqness_group>},
    {"gender", read<&TArtikul::gender>},
    {"race", read<&TArtikul::race>},
    {"slot_id", read<&TArtikul::slot_id>},
    {"max_count", read<&TArtikul::max_count>},
    {"level_min", read<&TArtikul::level_min>},
    {"ability", read<&TArtikul::ability>},
    {"skills", read<&TArtikul::skills>},
    {"flags", read<&TArtikul::flags>},
    {"isEnabled", readFlag<&TArtikul::isEnabled>},
    {"isHidden", readFlag<&TArtikul::isHidden>},
    {"isStackable", readFlag<&TArtikul::isStackable>},
    {"anydata", read<&TArtikul::anydata>},
};

}  // namespace

// The order of the steps matters in three places: the icon is read before the visuals, the id
// before the sort order, and `action` before its two parts, since each later step uses the earlier
// result.
Ref<TArtikul> TArtikul::fromRecord(const Value& record, int order_position) {
    auto entry = make<TArtikul>();
    entry->artikul_id = zun::coalesceI(record["_id"]);
    entry->artikul_type = zun::coalesceI(record["type"]);
    entry->artikul_style = zun::coalesceI(record["cl_style"]);
    entry->title = zun::coalesceS(record["title"]);
    entry->description = zun::coalesceS(record["title_desc"]);
    entry->description2 = zun::coalesceS(record["title_desc2"]);
    entry->icon_url = zun::coalesceS(record["url_icon"]);
    entry->visuals = readVisuals(record["url_visuals"], entry->icon_url);
    // The position leads, and the sort number decides only between equal positions. Position 2
    // with sort number 42 gives "00200042". A record without a sort number uses its id.
    entry->sort_order =
        zunStringUtil::padZero(order_position, kOrderPositionDigits) +
        zunStringUtil::padZero(zun::coalesce(record["sort_order"], entry->artikul_id), kSortNumberDigits);
    entry->uniqness_group = zun::coalesceS(record["uniqness"]);
    entry->gender = zun::coalesceI(record["gender"]);
    entry->race = zun::coalesceI(record["race"]);
    entry->slot_id = zun::coalesceI(record["slot_id"]);
    // The member's initial value serves as the fallback, so a record without this field keeps -1,
    // any number, and not 0.
    entry->max_count = zun::coalesceI(record["max_count"], entry->max_count);
    entry->level_min = zun::coalesceI(record["cl_lvlmin"]);
    entry->enabled_if = record["enabled_if"];
    entry->ability = zun::coalesce(record["ability"], entry->ability);
    entry->skills = zun::coalesce(record["skills"], entry->skills);
    entry->action = zun::coalesce(record["cl_action"], entry->action);
    entry->action_type = zun::coalesceS(entry->action[0], entry->action_type);
    // `coalesce` with the numeric initial value would try to read the parameter as a number and
    // lose a text, so the value is copied as it is. The initial 0 stays when there is no
    // parameter.
    if (!zun::isNone(entry->action[1])) entry->action_param = entry->action[1];
    readFlags(*entry, record);
    readProfiles(*entry, record["profiles"]);
    return entry;
}

// An exact name wins over the default profile. A name that is not found, such as a misspelt one,
// quietly gives the default unless `allowDefault` is false. The multiplier applies on both paths
// and the stored profile stays unscaled.
std::optional<PriceProfile> TArtikul::getProfile(std::string_view name, double mul, bool allowDefault) const {
    for (const PriceProfile& profile : artikul_profiles) {
        if (profile.id == name) return profile.scaled(mul);
    }
    if (allowDefault && artikul_profile_def) return artikul_profile_def->scaled(mul);
    return std::nullopt;
}

// Conditions use the short keys built here, "type" or "id", and not the `getField` names such as
// "artikul_type".
bool TArtikul::matches(const Value& condition) const {
    const Value tested = Value::record(
        {{"type", artikul_type}, {"style", artikul_style}, {"id", artikul_id}, {"flags", flags}});
    return zunObjectUtil::testIfDsqValidForAllClause(tested, condition);
}

// A name without a row gives an empty value, not an error.
Value TArtikul::getField(std::string_view name) const {
    for (const auto& [field, reader] : kFields) {
        if (field == name) return reader(*this);
    }
    return {};
}

}  // namespace apsis
