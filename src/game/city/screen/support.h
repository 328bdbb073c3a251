// Small things that several of the city's files need.
#pragma once

#include <string_view>

#include "audio/host_specials.h"
#include "core/configs.h"
#include "core/mixins.h"
#include "core/process_flags.h"

namespace apsis {

// Set once a player without capsules has been sent to the building site.
inline constexpr char kSentToBuildFlag[] = "bldstbuy_mode_force";

// Adds one to a counter of the process, and gives the sum.
inline int countInProcess(std::string_view counter) {
    const int count = zunMixins::SINGLETONS[counter].intOr(0) + 1;
    zunMixins::SINGLETONS.set(counter, count);
    return count;
}

inline bool graphicsAtLeast(int level) {
    return zunHostSpecials::enableGraphS() >= level;
}

inline bool hasFullGraphics() {
    return graphicsAtLeast(zunHostSpecials::HSOPT_STATE_100);
}

}  // namespace apsis
