// Hacking the shop: a paid colour duel, which when won marks a handful of items down. Part of `Magaz`.
#pragma once

#include <cstdint>
#include <map>

namespace apsis {

class ShopHack {
public:
    // The catalogue ids that can be bought once at the hacked price, with the time of the hack. Not saved.
    static inline std::map<int, std::int64_t> hacked_items;

    static void hackStart();
    // Replaces the items of the hack before.
    static void hackSuccess();
};

}  // namespace apsis
