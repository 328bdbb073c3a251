/*
 * Turns a requested address into one that may be fetched, then sends it or reports a security
 * failure. Web addresses pass unchanged, local ones are rebuilt from the bundle, and the rest are
 * refused.
 */
#include "assets/asset_request.h"

#include <optional>

#include "base/text.h"
#include "base/url.h"
#include "core/functor.h"
#include "net/http_loader.h"
#include "platform/bundle.h"
#include "platform/platform.h"
#include "platform/url.h"

namespace apsis {
namespace {

// The address is rebuilt from the part after the folder's name, so nothing before that can redirect it.
std::optional<std::string> installedCopy(std::string_view url) {
    const std::string marker = "/" + std::string(kLocalAssetFolder) + "/";
    // The last occurrence counts: of "file:/x/hx_repo/a%20b.png" only "a b.png" reaches the
    // bundle.
    const size_t at = url.rfind(marker);
    if (at == std::string_view::npos) return std::nullopt;
    return platform().bundle().installedFileUrl(kLocalAssetFolder,
                                                percentDecode(url.substr(at + marker.size())));
}

std::optional<std::string> permittedAddress(const std::string& url) {
    // The escaped form serves the test only; the address goes out as it was given.
    if (isWebAddress(escapeUrl(url))) return url;
    return isLocalAddress(url) ? installedCopy(url) : std::nullopt;
}

}  // namespace

bool isLocalAddress(std::string_view url) {
    const std::string lower = toLower(url);
    return lower.starts_with("file:/") || lower.starts_with("app:/");
}

void requestAsset(const std::string& url, std::function<void(HttpResponse)> on_done) {
    const std::optional<std::string> address = permittedAddress(url);
    if (!address) {
        const auto refuse = [on_done = std::move(on_done)] {
            on_done(
                HttpResponse::failure(HttpError::kSecurity, "neither a web address nor an installed asset"));
        };
        // The timer keeps the promise that the answer does not come during the call, even for a
        // refusal that is known at once.
        zunFunctor::setTimeoutMS(refuse, 1);
        return;
    }
    platform().http().send(makeHostRequest(*address), {.on_done = std::move(on_done)});
}

}  // namespace apsis
