// A stack of items that a player owns. The object survives refreshes of its owner's record for as long as the
// item does; hold it by `Ref`, since a screen may outlive the item.
#pragma once

#include <string>
#include <vector>

#include "base/ref.h"
#include "base/value.h"

namespace apsis {

class TArtikul;

class TArtifact final : public Object {
public:
    using List = std::vector<Ref<TArtifact>>;

    // Sorts by the catalogue's display order.
    static void sortBy_order(List& list);

    // Never null for an item that came from a player's record.
    TArtikul* getArtikul() const;

    // The chosen visual, or else the icon.
    std::string getVisualUrl() const;

    int artifact_id = 0;  // unique among one player's items
    int artikul_id = 0;
    int count = 0;
    int visual_id = 0;       // index into the entry's `visuals`
    std::string sort_order;  // written by `sortBy_order`

    Value server_data = Value::record();  // the item's own props; write with `GameDBv3::setUserArtfSrvProp`
    Value anydata = Value::record();      // free for other folders
};

}  // namespace apsis
