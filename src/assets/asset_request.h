// The one way in which pictures, data and sounds are downloaded.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/http.h"

namespace apsis {

// The folder of the installation that holds local copies of remote assets.
inline constexpr std::string_view kLocalAssetFolder = "hx_repo";

// Whether the address has one of the local schemes, "file:" and "app:".
bool isLocalAddress(std::string_view url);

// A GET as the host sets requests up. Addresses can come from other players, so a local one is read only
// when it lies in `kLocalAssetFolder`. The answer comes exactly once, and never during the call.
void requestAsset(const std::string& url, std::function<void(HttpResponse)> on_done);

}  // namespace apsis
