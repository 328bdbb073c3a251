// Follows a link that the story offers.
#pragma once

#include <string>

#include "core/interfaces.h"
#include "core/mixins.h"

namespace apsis {

inline void openStoryUrl(const std::string& url) {
    zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_OPENURL, Value::record({{"url", url}}));
}

}  // namespace apsis
