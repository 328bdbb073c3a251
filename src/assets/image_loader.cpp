#include "assets/image_loader.h"

#include <algorithm>
#include <deque>

#include "assets/asset_request.h"
#include "core/base64.h"
#include "core/configs.h"
#include "core/functor.h"
#include "core/mixins.h"
#include "core/settings.h"
#include "platform/image_codec.h"
#include "platform/url.h"

namespace apsis {
namespace {

constexpr double kPumpPeriodMs = 100;
// Limits starts, not the loads under way. With 25 requests waiting, three ticks start 10, 10 and
// 5.
constexpr int kLoadsPerTick = 10;

// The proxy's two doors. They differ in what it sends to the picture's host along with the request.
constexpr std::string_view IPPROXY_WITHREF = "/ip2r/?";
constexpr std::string_view IPPROXY_WITHHDR = "/ip2/?";

struct Request {
    std::string url;
    ImageLoader::OnBitmap onOk;
    bool keeps_file = false;
};

// The type itself marks a failed load, so a real picture of 1 x 1 is not mistaken for one.
struct StandIn : Bitmap {
    StandIn() : Bitmap(1, 1) {}
};

// The file is shared, so whoever got it from `fileOf` can keep it after the bitmap is gone.
struct DecodedFile : Bitmap {
    DecodedFile(Pixels pixels, std::shared_ptr<const std::string> file)
        : Bitmap(std::move(pixels)), file(std::move(file)) {}
    const std::shared_ptr<const std::string> file;
};

void load(Request request);

// The pump runs exactly while this is not empty.
std::deque<Request> requests;

bool pump() {
    for (int started = 0; started < kLoadsPerTick && !requests.empty(); ++started) {
        load(std::move(requests.front()));
        requests.pop_front();
    }
    // True ends the timer; the next request to be queued starts a new one.
    return requests.empty();
}

// An entry is a host name, which also stands for its subdomains, or an address, of which the scheme, the
// host and the port must agree. Text elsewhere in the URL never counts.
bool hostMatches(const Url& url, const std::string& entry) {
    if (const std::optional<Url> origin = parseUrl(settings().address(entry))) {
        return url.scheme == origin->scheme && url.host == origin->host && url.port == origin->port;
    }
    // The added dot keeps an entry "pics" from matching "mypics", while "cdn.pics" still matches.
    // An empty entry must not match, or it would accept a URL with an empty host.
    return !entry.empty() && (url.host == entry || url.host.ends_with("." + entry));
}

bool isListed(std::string_view address, const std::vector<std::string>& entries) {
    const std::optional<Url> url = parseUrl(escapeUrl(address));
    // An address that does not parse is on no list, so `imageRequestUrl` sends it through the
    // proxy unless it is local.
    return url && std::any_of(entries.begin(), entries.end(),
                              [&url](const std::string& entry) { return hostMatches(*url, entry); });
}

bool isGameAsset(std::string_view address) {
    return isListed(address, {zunConfigs::MODULES.zunAssetMan.url_base, settings().server_url});
}

std::string proxyUrl(std::string_view door) {
    std::string host = settings().address(settings().image_proxy_url);
    // The doors begin with a slash of their own, so one at the end of the host would be doubled.
    if (host.ends_with('/')) host.pop_back();
    return host.append(door);
}

Ref<Bitmap> standInFor(const std::string& url, const std::string& reason) {
    zunMixins::LOG("zunAssetMan: loadBitmapNative: NOT loaded " + url, reason);
    return make<StandIn>();
}

void load(Request request) {
    // Copied because the request, with its own URL, is moved into the callback within the same
    // call.
    const std::string url = request.url;
    requestAsset(url, [request = std::move(request)](HttpResponse response) {
        Expected<Pixels> pixels = response.ok() ? decodeImage(response.body) : Failure{response.describe()};
        if (!pixels) return request.onOk(standInFor(request.url, pixels.error()));
        if (!request.keeps_file) return request.onOk(make<Bitmap>(std::move(*pixels)));
        // The body can be moved out here, since decoding is already done with it.
        request.onOk(make<DecodedFile>(std::move(*pixels),
                                       std::make_shared<const std::string>(std::move(response.body))));
    });
}

// Waits with the others for the pump, which starts with the first.
void queue(Request request) {
    // Must come before the push: afterwards the queue is never empty, and the pump would not
    // start.
    if (requests.empty()) zunFunctor::pingCall_tf("loadBitmapNative", kPumpPeriodMs, pump);
    requests.push_back(std::move(request));
}

}  // namespace

bool ImageLoader::isStandIn(const Bitmap& bitmap) {
    return dynamic_cast<const StandIn*>(&bitmap) != nullptr;
}

bool ImageLoader::isOwnPicture(std::string_view url) {
    // The proxy may sit on one of the game's own hosts, so the host alone cannot tell its pictures
    // apart.
    const bool proxied =
        url.starts_with(proxyUrl(IPPROXY_WITHREF)) || url.starts_with(proxyUrl(IPPROXY_WITHHDR));
    return isGameAsset(url) && !proxied;
}

std::string ImageLoader::imageRequestUrl(std::string_view full_url) {
    const std::string url(full_url);
    // The order matters for a host on several lists: a direct load wins over the proxy, and the
    // referrer door over the header door. Listed hosts have their URL appended as it is; for
    // unknown ones it is encoded as Base64.
    if (isLocalAddress(url) || isGameAsset(url) || isListed(url, settings().image_hosts_direct)) return url;
    if (isListed(url, settings().image_hosts_with_referrer)) return proxyUrl(IPPROXY_WITHREF) + url;
    if (isListed(url, settings().image_hosts_with_headers)) return proxyUrl(IPPROXY_WITHHDR) + url;
    return proxyUrl(IPPROXY_WITHREF) + zunBase64::encode(url);
}

void ImageLoader::loadBitmapNative(std::string_view full_url, OnBitmap onOk) {
    queue({imageRequestUrl(full_url), std::move(onOk)});
}

void ImageLoader::loadPictureNative(std::string_view full_url, OnBitmap onOk) {
    queue({imageRequestUrl(full_url), std::move(onOk), true});
}

void ImageLoader::loadBitmapNativeRaw(const std::string& url, OnBitmap onOk) {
    load({url, std::move(onOk)});
}

std::shared_ptr<const std::string> ImageLoader::fileOf(const Bitmap& bitmap) {
    const auto* decoded = dynamic_cast<const DecodedFile*>(&bitmap);
    return decoded ? decoded->file : nullptr;
}

}  // namespace apsis
