/*
 * Checks which corporation holds a location when its counters are weighted by the location's
 * multipliers.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "game/city/locations.h"

namespace apsis {
namespace {

TEST(LocationControl, GoesToTheGreatestWeightedScore) {
    struct Case {
        const char* multipliers;
        const char* counters;
        std::array<int, 3> values;
        int leader;
    };
    // 7 times 1.5 is cut to 10 and still beats 9. A tie goes to the first corporation. A
    // multiplier absent from the list counts as 1, but without a list all scores are 0 and nobody
    // leads, shown as -1. Counters of location 3 do not matter here.
    const Case cases[] = {
        {"[1,1,1]", R"({"corp_1_loc_2":5,"corp_2_loc_2":5})", {5, 5, 0}, 0},
        {"[1,1.5,1]", R"({"corp_1_loc_2":9,"corp_2_loc_2":7})", {9, 10, 0}, 1},
        {"[0,1]", R"({"corp_1_loc_2":9,"corp_3_loc_2":4})", {0, 0, 4}, 2},
        {"[1,1,1]", R"({"corp_1_loc_3":9})", {0, 0, 0}, -1},
        {"null", R"({"corp_1_loc_2":9})", {0, 0, 0}, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.multipliers) + test.counters);
        const Location location = {.index = 2, .corps_pwrmul = parseJson(test.multipliers)};
        const LocationControl control = LocationControl::of(location, parseJson(test.counters));
        EXPECT_EQ(control.values, test.values);
        EXPECT_EQ(control.leader, test.leader);
    }
}

}  // namespace
}  // namespace apsis
