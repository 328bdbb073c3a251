// One way of getting or using an item ("buy", "sell", "use" ...), with what it costs and what it gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace apsis {

struct PriceProfile {
    std::string id;    // the profile's name
    double mgame = 0;  // price in game money; a negative price pays the player
    double mreal = 0;  // price in crystals, likewise
    double energy = 0;
    double exp = 0;
    std::optional<double> mexp;  // experience shown as the price or reward
    int cnt = 0;                 // above 1, a reference to this profile stands for that many items

    // The fields above and every other key that the catalogue gives ("batch", "rt_effect" ...).
    Value record = Value::record();

    static PriceProfile fromRecord(std::string_view name, const Value& source);

    // A copy whose prices and `mexp` are multiplied and cut toward zero.
    PriceProfile scaled(double mul) const;

    bool isFree() const { return mgame == 0 && mreal == 0; }

    // Whether "cl_action" asks the client for this action after a tap.
    bool hasAction(std::string_view action) const;
};

}  // namespace apsis
