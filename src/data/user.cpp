/*
 * Keeps the registry of player records, stamps changes for sending, and searches a player's items.
 * Searches by group, type and flag test the catalogue entry through `itemsWhoseEntry`, which runs
 * on `getArtfsByCond` and so keeps the order of `user_artifacts`; the counts add up the stacks
 * that such a search found. Registry lookups give plain pointers, which outlive a replacement
 * because the old record moves to `replaced_records`.
 */
#include "data/user.h"

#include <algorithm>
#include <map>
#include <utility>

#include "base/number.h"
#include "base/text.h"
#include "core/time_util.h"

namespace apsis {
namespace {

std::map<std::string, Ref<TUser>, std::less<>> registry;

// Screens keep plain pointers, so a replaced record has to stay in memory.
std::vector<Ref<TUser>> replaced_records;

// An item without a catalogue entry is left out before the predicate runs, so predicates may take
// a reference.
template <class Predicate>
TArtifact::List itemsWhoseEntry(const TUser& user, Predicate predicate) {
    return user.getArtfsByCond([&](const TUser&, const TArtifact& item) {
        const TArtikul* entry = item.getArtikul();
        return entry && predicate(*entry);
    });
}

}  // namespace

void ChangeStamp::touch() {
    // Touches at 1000, 1000 and, after the clock was set back, 900 give 1000, 1001 and 1002.
    changed_ms_ = std::max(zunTimeUtil::getTimestampMs(), changed_ms_ + 1);
}

bool ChangeStamp::takeChange() {
    // The change is marked as sent while it is reported, so a caller who gets true has to send it.
    // With stamps 0 and 1002 the first call gives true, the next one false.
    return std::exchange(sent_ms_, changed_ms_) != changed_ms_;
}

void TUser::reestrAdd(std::string_view key, Ref<TUser> info) {
    if (key.empty()) return;
    Ref<TUser>& slot = registry[std::string(key)];
    if (slot) replaced_records.push_back(slot);
    slot = std::move(info);
}

TUser* TUser::reestrGet(std::string_view key) {
    const auto found = registry.find(key);
    return found == registry.end() ? nullptr : found->second.get();
}

TUser* TUser::reestrGetOrCreate(std::string_view key) {
    // `reestrAdd` ignores an empty key, so the second lookup is what gives null for it.
    if (!reestrGet(key)) reestrAdd(key, make<TUser>());
    return reestrGet(key);
}

Value TUser::getField(std::string_view name) const {
    if (name == "ref_nick") return ref_nick;
    if (name == "user_nick") return user_nick;
    if (name == "gender") return gender;
    if (name == "level") return level;
    return {};
}

std::string TUser::getNick(bool original) {
    if (!original && !user_nick.empty()) return user_nick;

    // Networks that hide a last name leave its initial, which makes a poor nick.
    const std::string from_names = length16(ref_lname) > 1 ? ref_fname + " " + ref_lname : ref_fname;
    // Stored as the nick from now on: later changes to the names show only with `original`, until
    // `user_nick` is emptied.
    if (!original) user_nick = from_names;
    return from_names;
}

int TUser::getMaxArtfId() const {
    int highest = -1;
    for (const Ref<TArtifact>& item : user_artifacts) highest = std::max(highest, item->artifact_id);
    return highest;
}

Ref<TArtifact> TUser::getArtf(int artifact_id) const {
    if (artifact_id <= 0) return nullptr;
    for (const Ref<TArtifact>& item : user_artifacts) {
        if (item->artifact_id == artifact_id) return item;
    }
    return nullptr;
}

Ref<TArtifact> TUser::getArtfByArtkUniqness(std::string_view group) const {
    // An empty group would otherwise match every entry whose group is empty.
    if (group.empty()) return nullptr;
    const auto items =
        itemsWhoseEntry(*this, [&](const TArtikul& entry) { return entry.uniqness_group == group; });
    return items.empty() ? nullptr : items.front();
}

TArtifact::List TUser::getArtfsByArtkId(int artikul_id) const {
    // Compares the item's own id, so items without a catalogue entry are found too.
    return getArtfsByCond([&](const TUser&, const TArtifact& item) { return item.artikul_id == artikul_id; });
}

TArtifact::List TUser::getArtfsByArtkTypes(const std::vector<int>& types) const {
    return itemsWhoseEntry(*this, [&](const TArtikul& entry) {
        return std::find(types.begin(), types.end(), entry.artikul_type) != types.end();
    });
}

TArtifact::List TUser::getArtfsByFlag(std::string_view word) const {
    return itemsWhoseEntry(*this, [&](const TArtikul& entry) { return entry.hasFlag(word); });
}

TArtifact::List TUser::getArtfsByCond(
    const std::function<bool(const TUser&, const TArtifact&)>& condition) const {
    TArtifact::List found;
    for (const Ref<TArtifact>& item : user_artifacts) {
        if (condition(*this, *item)) found.push_back(item);
    }
    return found;
}

std::vector<ItemSlot> TUser::getArtfsByDsq(const Value& condition) const {
    std::vector<ItemSlot> slots;
    for (const Ref<TArtifact>& item : user_artifacts) {
        TArtikul* entry = item->getArtikul();
        if (entry && entry->matches(condition)) slots.push_back({entry, item});
    }
    return slots;
}

int TUser::getArtfsCount(const TArtifact::List& items) {
    double total = 0;
    // Stacks count by size: 3 and 5 give 8, and a null reference adds nothing. The sum is a
    // double, since an int could overflow on the way.
    for (const Ref<TArtifact>& item : items) total += item ? item->count : 0;
    return toInt(total);
}

int TUser::getArtfCountByArtkId(int artikul_id) const {
    return getArtfsCount(getArtfsByArtkId(artikul_id));
}

int TUser::getArtfCountByArtkTypes(const std::vector<int>& types) const {
    return getArtfsCount(getArtfsByArtkTypes(types));
}

}  // namespace apsis
