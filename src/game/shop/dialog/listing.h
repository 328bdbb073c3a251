// Which tiles a page of the shop's dialog has, and on what terms each is offered.
#pragma once

#include "game/shop/magaz_options.h"

namespace apsis {

// In the order in which they are shown. `tab` is the active one, or null.
std::vector<MagazSlot> selectTiles(const MagazOptions& options, const MagazTab* tab, const TUser& owner);

// The level lock is left to the tile's icon, which also turns any lock into the "unblock" price.
struct TileOffer {
    std::string profile;
    std::optional<std::string> block_reason;
    bool is_hacked = false;
};

TileOffer resolveOffer(const MagazSlot& tile);

// "use" for an owned item, or "apply" for a catalogue entry.
bool isUseProfile(std::string_view profile);

}  // namespace apsis
