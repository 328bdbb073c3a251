/*
 * Turns one price record into typed fields and derives scaled copies of it. Each amount goes to
 * its field and to `record` together, so code that reads either sees the same number.
 */
#include "data/price_profile.h"

#include <algorithm>

#include "base/text.h"
#include "core/number_util.h"
#include "core/zun.h"

namespace apsis {

PriceProfile PriceProfile::fromRecord(std::string_view name, const Value& source) {
    PriceProfile profile;
    // A shallow copy keeps the writes below out of the source record.
    if (source.isRecord()) profile.record = source.shallowCopy();
    const auto amount = [&](std::string_view key) {
        const double value = zun::coalesceN(source[key]);
        profile.record.set(key, value);
        return value;
    };

    profile.id = name;
    profile.record.set("id", name);
    profile.mgame = amount("mgame");
    profile.mreal = amount("mreal");
    profile.energy = amount("energy");
    profile.exp = amount("exp");
    if (!source["mexp"].isNil()) profile.mexp = amount("mexp");
    profile.cnt = zun::coalesceI(source["cnt"]);
    return profile;
}

PriceProfile PriceProfile::scaled(double mul) const {
    if (mul == 1) return *this;

    PriceProfile copy = *this;
    // Copying the struct does not detach the record; without this, the scaled prices would be
    // written into the original profile too.
    copy.record = record.shallowCopy();
    const auto scale = [&](std::string_view key, double& amount) {
        // With a `mul` of 0.5 a price of 15 becomes 7, and -15 becomes -7.
        amount = zunNumberUtil::uniformFloor(amount * mul);
        copy.record.set(key, amount);
    };
    scale("mgame", copy.mgame);
    scale("mreal", copy.mreal);
    if (copy.mexp) scale("mexp", *copy.mexp);
    return copy;
}

bool PriceProfile::hasAction(std::string_view action) const {
    const Value actions = record["cl_action"];
    const Value::List& listed = actions.items();
    return contains(actions.text(), action) ||
           std::find(listed.begin(), listed.end(), Value(action)) != listed.end();
}

}  // namespace apsis
