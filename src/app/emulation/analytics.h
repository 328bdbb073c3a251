// Without a page to count them, statistics hits go straight to the collector that the settings name.
#pragma once

#include <string_view>

#include "base/value.h"

namespace apsis {

// Every hit is sent as a page view; the answer is not read.
void gaStatHit(const Value& hit, std::string_view nick);

}  // namespace apsis
