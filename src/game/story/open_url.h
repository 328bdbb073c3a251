// Follows a link that the story offers. One that begins with "/" is a page beside the story's pictures.
#pragma once

#include <string>

#include "assets/asset_man.h"
#include "session/web_pages.h"

namespace apsis {

inline void openStoryUrl(const std::string& url) {
    openWebPage(url.starts_with('/') ? zunAssetMan::getFullUrl(url) : url);
}

}  // namespace apsis
