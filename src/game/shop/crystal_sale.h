// Sells all the raw crystals that the player carries to the corporation. Part of `Magaz`.
#pragma once

#include <string>
#include <vector>

namespace apsis {

class TUser;

struct CrystalSalePlan {
    struct Tap {
        std::string artf_idd;
        int yield = 0;  // Its share of the total.

        bool operator==(const Tap&) const = default;
    };

    std::string omb_list;   // What the player carries: references joined by commas.
    int total_real = 0;     // What the sale yields.
    std::vector<Tap> taps;  // Of owned items, in the order of sending.
};

class CrystalSale {
public:
    static void openOmbsell();
    // A player who is rich in crystals already loses half of every stack.
    static CrystalSalePlan calcOmbTotalForOchist(const TUser* user);
};

}  // namespace apsis
