// What a clan's card and its members' lines have in common.
#pragma once

#include "base/value.h"

namespace apsis {

// A shallow copy in which the three battle figures are numbers.
Value copyWithFigures(const Value& record);

}  // namespace apsis
