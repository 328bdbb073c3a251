// The registry of catalogue entries, and the ways to find one.
#include <algorithm>

#include "base/number.h"
#include "base/text.h"
#include "core/mixins.h"
#include "data/artikul.h"

namespace apsis {
namespace {

// The map's key order is what gives the searches their ascending ids. It must hold no null
// entries, because the searches dereference each one unchecked.
TArtikul::Catalogue catalogue;

// Screens keep plain pointers, so a replaced entry has to stay in memory.
std::vector<Ref<TArtikul>> replaced_entries;

}  // namespace

// Files the entry under `key` without comparing it with the entry's own `artikul_id`. A null entry
// is dropped before the map is touched.
void TArtikul::artReestrAdd(int key, Ref<TArtikul> entry) {
    if (!entry) return;
    // For a new key this creates an empty slot, so the test below tells a first entry from a
    // replacement.
    Ref<TArtikul>& slot = catalogue[key];
    if (slot) replaced_entries.push_back(slot);
    slot = std::move(entry);
}

TArtikul* TArtikul::artReestrGet(int key) {
    // `find` leaves the map alone on a miss, where `[]` would add a null entry.
    const auto found = catalogue.find(key);
    return found == catalogue.end() ? nullptr : found->second.get();
}

const TArtikul::Catalogue& TArtikul::getAllArtikuls() {
    return catalogue;
}

TArtikul* TArtikul::getArtikulById(int id) {
    if (id <= 0) return nullptr;
    TArtikul* entry = artReestrGet(id);
    if (!entry)
        zunMixins::LOG("TArtikul: getArtikulById: artikul not found, artikul_id=" + std::to_string(id));
    return entry;
}

TArtikul* TArtikul::getArtikulByIdd(std::string_view idd) {
    return parseIdd(idd).artikul;
}

TArtikul::List TArtikul::getArtikulsByCondition(const std::function<bool(const TArtikul&)>& condition) {
    List found;
    for (const auto& [id, entry] : catalogue) {
        if (condition(*entry)) found.push_back(entry.get());
    }
    return found;
}

TArtikul::List TArtikul::getArtikulsByType(int type) {
    return getArtikulsByCondition([type](const TArtikul& entry) { return entry.artikul_type == type; });
}

TArtikul::List TArtikul::getArtikulsByUniqness(std::string_view group) {
    // Capturing a view is enough, since the search ends before this call returns.
    return getArtikulsByCondition([group](const TArtikul& entry) { return entry.uniqness_group == group; });
}

std::vector<ItemSlot> TArtikul::getArtikulsByDsq(const Value& condition) {
    std::vector<ItemSlot> found;
    for (const auto& [id, entry] : catalogue) {
        if (entry->matches(condition)) found.push_back({entry.get(), nullptr});
    }
    return found;
}

// With several matches, the one with the lowest id wins.
TArtikul* TArtikul::getArtikulByDsq(const Value& condition) {
    for (const auto& [id, entry] : catalogue) {
        if (entry->matches(condition)) return entry.get();
    }
    return nullptr;
}

void TArtikul::sortBy_order(List& list) {
    // A stable sort keeps entries with equal order as they were, so the result of a search stays
    // in id order among them.
    std::stable_sort(list.begin(), list.end(), [](const TArtikul* a, const TArtikul* b) {
        return less16(a->sort_order, b->sort_order);
    });
}

void TArtikul::sortByArtikulId(List& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const TArtikul* a, const TArtikul* b) { return a->artikul_id < b->artikul_id; });
}

std::string TArtikul::makeIdd(int id, std::string_view profile, double mul, int count) {
    return ItemReference{id, std::string(profile), mul, count}.toString();
}

ParsedIdd TArtikul::parseIdd(std::string_view idd) {
    ParsedIdd parsed;
    // The replacement comes before the split, so the id, profile, multiplier and count are all
    // those of the new reference. A reference without a replacement stands for itself.
    parsed.idd = ARTIKUL_MODIFIERS.isRecord() ? ARTIKUL_MODIFIERS[idd].textOr(idd) : std::string(idd);
    // Only the `ItemReference` part is assigned, which leaves `idd` in place.
    static_cast<ItemReference&>(parsed) = splitIdd(parsed.idd);
    parsed.artikul_id = parsed.object_id;
    parsed.artikul = getArtikulById(parsed.artikul_id);
    // An unknown entry gets a blank profile, so a present `profile` does not prove that the entry
    // exists; `isTappable` tests both.
    parsed.profile =
        parsed.artikul ? parsed.artikul->getProfile(parsed.profile_id, parsed.mul) : PriceProfile();
    // A reference with count 2 to a profile with `cnt` 5 ends with count 10. A `cnt` of 1 or less
    // leaves the count alone. The factor 1.0 makes the product a double, so it cannot overflow an
    // `int` before `toInt`.
    if (parsed.profile && parsed.profile->cnt > 1)
        parsed.count = toInt(1.0 * parsed.count * parsed.profile->cnt);
    return parsed;
}

}  // namespace apsis
