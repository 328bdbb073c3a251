/*
 * Decides when a script value counts as missing and supplies defaults, with `isNone` as the shared
 * test behind the `coalesce` functions.
 */
#include "core/zun.h"

#include <cmath>

#include "base/number.h"
#include "base/text.h"

namespace apsis {

// NaN, an empty text, an empty list and nil count as missing; the number 0 does not.
bool zun::isNone(const Value& value) {
    if (value.isNumber()) return std::isnan(value.toNumber());
    if (value.isText()) return value.text().empty();
    return value.isList() ? value.empty() : value.isNil();
}

int zun::len(const Value& value) {
    return value.isText() ? length16(value.text()) : static_cast<int>(value.size());
}

// Skips only nil, so an empty text or NaN can be the result.
Value zun::nonNull(std::initializer_list<Value> values) {
    for (const Value& value : values) {
        if (!value.isNil()) return value;
    }
    return nullptr;
}

Value zun::coalesce(const Value& value, const Value& def) {
    if (isNone(value)) return def;
    // The kind of the default decides the kind of the result; a default that is neither number nor
    // text leaves the value as it is.
    if (def.isNumber()) return value.numberOr(def.toNumber());
    return def.isText() ? value.toText() : value;
}

double zun::coalesceN(const Value& value, double def) {
    return isNone(value) ? def : value.numberOr(def);
}

int zun::coalesceI(const Value& value, int def) {
    return toInt(coalesceN(value, def));
}

std::string zun::coalesceS(const Value& value, std::string_view def) {
    return isNone(value) ? std::string(def) : value.toText();
}

}  // namespace apsis
