// Follows a link that the story offers. One that begins with "/" is a page beside the story's pictures.
#pragma once

#include <string>

#include "assets/asset_man.h"
#include "core/interfaces.h"
#include "core/mixins.h"

namespace apsis {

inline void openStoryUrl(const std::string& url) {
    const std::string address = url.starts_with('/') ? zunAssetMan::getFullUrl(url) : url;
    zunMixins::HOST->hostAction(IConstants::HOST_API_REASON_OPENURL, Value::record({{"url", address}}));
}

}  // namespace apsis
