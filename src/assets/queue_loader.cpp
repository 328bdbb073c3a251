/*
 * Downloads URLs a few at a time and turns each body into a texture, a JSON value, an XML document
 * or text. `enqueue` only collects; `loadQueue` hands the collection to `waiting_`, from which
 * `startDownloads` fills the free slots. A response passes through `store` to `finishItem`, which
 * frees its slot, refills it and then calls back. The purge count stamps each request, so that a
 * response from before a purge is ignored.
 */
#include "assets/queue_loader.h"

#include <cctype>
#include <memory>

#include "assets/asset_cache.h"
#include "assets/asset_request.h"
#include "assets/preloader.h"
#include "base/json.h"
#include "platform/image_codec.h"

namespace apsis {
namespace {

// Also bounds the number of pictures that one frame can have to decode.
constexpr int kMaxDownloads = 8;

// "img/a.PNG?v=1.2" gives "png" and "a.json_with(x)" gives "json". In "v1.2/file" the last
// separator is the slash, so there is no extension.
std::string extensionOf(std::string_view url) {
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const size_t dot = path.find_last_of("./");
    if (dot == std::string_view::npos || path[dot] != '.') return {};

    // What follows the letters, such as a "_with(" macro, is not part of the extension.
    std::string extension;
    for (const unsigned char c : path.substr(dot + 1)) {
        if (!std::isalnum(c)) break;
        extension += static_cast<char>(std::tolower(c));
    }
    return extension;
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.starts_with(kMark) ? text.substr(kMark.size()) : text;
}

}  // namespace

Ref<Texture> downloadedTexture(const std::string& url, std::shared_ptr<const std::string> file,
                               Pixels pixels) {
    // Read before `pixels` is moved from.
    const int width = pixels.width;
    const int height = pixels.height;
    Ref<Texture> texture = AssetCache::uploadTexture(url, *make<Bitmap>(std::move(pixels)));
    // The decoded file can refill a page only when the picture is the whole page, hence the
    // comparison of sizes.
    if (TexturePage* page = texture ? &texture->page() : nullptr;
        page && page->width == width && page->height == height) {
        // The page is captured weakly: it holds this function, and a strong reference back would
        // keep it alive for good.
        page->canMakeAgain([file = std::move(file), url, lost = Weak(page)] {
            Expected<Pixels> again = decodeImage(*file);
            if (again) return std::move(*again);
            // The lock also keeps the page alive while its names are being forgotten.
            if (const Ref<TexturePage> page = lost.lock())
                AssetPreloader::reportLostPicture(url, again.error(), *page);
            return Pixels();
        });
    }
    return texture;
}

void QueueAssetMan::enqueue(std::string url) {
    // `unfinished_` covers the enqueued, the waiting and the downloading. `finishItem` takes the
    // URL out, after which it can be enqueued and downloaded again.
    if (unfinished_.insert(url).second) enqueued_.push_back(std::move(url));
}

void QueueAssetMan::loadQueue(std::function<void(double)> onProgress) {
    on_progress_ = std::move(onProgress);
    waiting_.insert(waiting_.end(), enqueued_.begin(), enqueued_.end());
    enqueued_.clear();
    startDownloads();
    // No download running means that nothing is waiting either, so this reports 1 at once.
    if (downloading_ == 0) reportProgress();
}

void QueueAssetMan::purgeQueue() {
    // Turns the responses still on their way stale. Without it they would count `downloading_`,
    // reset below, down past zero.
    ++purges_;
    unfinished_.clear();
    enqueued_.clear();
    waiting_.clear();
    downloading_ = 0;
    finished_ = 0;
    on_progress_ = nullptr;
}

void QueueAssetMan::startDownloads() {
    while (downloading_ < kMaxDownloads && !waiting_.empty()) {
        const std::string url = std::move(waiting_.front());
        waiting_.pop_front();
        ++downloading_;
        // The captured reference keeps the loader alive until the response comes.
        requestAsset(url, [self = Ref<QueueAssetMan>(this), url, purges = purges_](HttpResponse response) {
            if (self->purges_ != purges) return;
            self->finishItem(url, response.ok() ? self->store(url, response.body) : response.describe());
        });
    }
}

// Nothing is stored on failure, so an earlier asset under the same URL survives a failed reload.
std::string QueueAssetMan::store(const std::string& url, std::string_view bytes) {
    const std::string extension = extensionOf(url);
    std::string error;
    if (extension == "json") {
        try {
            assets_.insert_or_assign(url, Asset(parseJson(withoutByteOrderMark(bytes))));
        } catch (const JsonError& failure) {
            error = failure.what();
        }
    } else if (extension == "xml" || extension == "pex") {
        if (XmlDocument document = XmlNode::parse(bytes, &error)) assets_.insert_or_assign(url, document);
    } else if (extension == "png" || extension == "jpg" || extension == "jpeg" || hasImageSignature(bytes)) {
        // The signature serves addresses that end in a script's name, as those of generated avatars do.
        return storePicture(url, bytes);
    } else {
        assets_.insert_or_assign(url, Asset(std::in_place_type<std::string>, withoutByteOrderMark(bytes)));
    }
    return error;
}

std::string QueueAssetMan::storePicture(const std::string& url, std::string_view bytes) {
    Expected<Pixels> pixels = decodeImage(bytes);
    if (!pixels) return pixels.error();
    Ref<Texture> texture =
        downloadedTexture(url, std::make_shared<const std::string>(bytes), std::move(*pixels));
    if (!texture) return "no texture could be made";
    assets_.insert_or_assign(url, Asset(std::in_place_type<Ref<Texture>>, std::move(texture)));
    return {};
}

// All the bookkeeping comes before the callbacks, so they may enqueue this URL again or start
// another queue. They run as error, progress, item done.
void QueueAssetMan::finishItem(const std::string& url, const std::string& error) {
    unfinished_.erase(url);
    --downloading_;
    ++finished_;
    startDownloads();

    // Copies run, so that a callback may replace itself.
    const int purges = purges_;
    if (const auto report = onError; report && !error.empty()) report(url, error);
    if (purges == purges_) reportProgress();
    if (const auto report = onItemDone; report && purges == purges_) report(url);
}

void QueueAssetMan::reportProgress() {
    const auto report = on_progress_;
    const int remaining = downloading_ + static_cast<int>(waiting_.size());
    // With 3 finished, 2 downloading and 5 waiting this is 3 / 10 = 0.3. It can fall when
    // `loadQueue` adds more.
    const double ratio = remaining == 0 ? 1 : static_cast<double>(finished_) / (finished_ + remaining);
    if (remaining == 0) {
        // Reset before the report runs, so that a callback which starts a new queue does not have
        // its new handler wiped.
        finished_ = 0;
        on_progress_ = nullptr;
    }
    if (report) report(ratio);
}

template <class T>
const T* QueueAssetMan::find(std::string_view url) const {
    const auto found = assets_.find(url);
    // An asset of another type gives null, just as a missing one does.
    return found == assets_.end() ? nullptr : std::get_if<T>(&found->second);
}

Ref<Texture> QueueAssetMan::getTexture(std::string_view url) const {
    const auto* texture = find<Ref<Texture>>(url);
    return texture ? *texture : nullptr;
}

Value QueueAssetMan::getObject(std::string_view url) const {
    const auto* value = find<Value>(url);
    return value ? *value : Value();
}

XmlDocument QueueAssetMan::getXml(std::string_view url) const {
    const auto* document = find<XmlDocument>(url);
    return document ? *document : nullptr;
}

// The pointer leads into `assets_`, so its text can change when the same URL arrives again.
const std::string* QueueAssetMan::getByteArray(std::string_view url) const {
    return find<std::string>(url);
}

// `visit` must not remove the texture it is given from this loader, since that would break the
// iteration.
void QueueAssetMan::eachTexture(const std::function<void(const Texture&)>& visit) const {
    for (const auto& [url, asset] : assets_) {
        if (const auto* texture = std::get_if<Ref<Texture>>(&asset); texture && *texture) visit(**texture);
    }
}

std::vector<std::string> QueueAssetMan::getObjectNames() const {
    std::vector<std::string> names;
    for (const auto& [url, asset] : assets_) {
        if (std::holds_alternative<Value>(asset)) names.push_back(url);
    }
    return names;
}

void QueueAssetMan::removeTexture(std::string_view url) {
    // Checks the type first, so that data under the URL stays.
    if (find<Ref<Texture>>(url)) assets_.erase(assets_.find(url));
}

}  // namespace apsis
