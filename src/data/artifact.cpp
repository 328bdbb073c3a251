/*
 * Each method here goes through `artikul_id` to the catalogue entry, which supplies both the
 * display order and the pictures of an owned item.
 */
#include "data/artifact.h"

#include <algorithm>

#include "base/text.h"
#include "data/artikul.h"

namespace apsis {

void TArtifact::sortBy_order(List& list) {
    for (const Ref<TArtifact>& item : list) {
        // An item without an entry keeps the `sort_order` it already had.
        if (const TArtikul* entry = item->getArtikul()) item->sort_order = entry->sort_order;
    }
    std::stable_sort(list.begin(), list.end(), [](const Ref<TArtifact>& a, const Ref<TArtifact>& b) {
        return less16(a->sort_order, b->sort_order);
    });
}

TArtikul* TArtifact::getArtikul() const {
    return TArtikul::getArtikulById(artikul_id);
}

std::string TArtifact::getVisualUrl() const {
    const TArtikul* entry = getArtikul();
    if (!entry) return {};
    // With two visuals, index 1 gives the second, while -1 or 2 gives the icon.
    const bool has_visual = visual_id >= 0 && visual_id < std::ssize(entry->visuals);
    return has_visual ? entry->visuals[static_cast<std::size_t>(visual_id)] : entry->icon_url;
}

}  // namespace apsis
