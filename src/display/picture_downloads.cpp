/*
 * Shares one running download among all who ask for the same address. The first request makes an
 * entry in a table and starts the loader, later ones only add their callback, and the answer takes
 * the entry out and calls them all. Both ways of loading use the same table, so a request through
 * either joins a download that the other has started.
 */
#include "display/picture_downloads.h"

#include <map>
#include <vector>

#include "assets/asset_man.h"
#include "assets/image_loader.h"
#include "assets/queue_loader.h"
#include "core/mixins.h"

namespace apsis {

namespace {

struct Download {
    std::vector<OnPicture> waiting;
    bool failed = false;
};

// Never destroyed: those who wait hold sprites, which must not be torn down among the statics at exit.
std::map<std::string, Download>& assetLoaders() {
    static auto& downloads = *new std::map<std::string, Download>;
    return downloads;
}

// True for the first to wait, who has to start the download.
bool join(const std::string& full_url, OnPicture on_picture) {
    // Looking up an unknown address makes its entry, so the first callback finds an empty list and
    // brings its size to 1.
    std::vector<OnPicture>& waiting = assetLoaders()[full_url].waiting;
    waiting.push_back(std::move(on_picture));
    return waiting.size() == 1;
}

void answer(const std::string& full_url, const Ref<Texture>& texture) {
    // The entry leaves the table before any callback runs. A callback may therefore ask for the
    // same address again: that starts a new download and leaves the list being walked untouched.
    const auto entry = assetLoaders().extract(full_url);
    if (!entry) return;
    for (const OnPicture& on_picture : entry.mapped().waiting) on_picture({texture, entry.mapped().failed});
}

}  // namespace

void downloadPicture(const std::string& full_url, OnPicture on_picture) {
    if (!join(full_url, std::move(on_picture))) return;

    const Ref<QueueAssetMan> loader = zunAssetMan::newGpuMan();
    loader->onError = [](const std::string& url, const std::string& reason) {
        zunMixins::WARN("UISprite: loadImage failed to load resource: " + reason + ", url: '" + url + "'");
        // Only marks the entry; the callbacks are called by the item's completion, which reads
        // this mark.
        assetLoaders()[url].failed = true;
    };
    loader->onItemDone = whileAlive(
        loader, [](QueueAssetMan& done, const std::string& url) { answer(url, done.getTexture(url)); });
    loader->enqueue(full_url);
    loader->loadQueue();
}

void downloadForeignPicture(const std::string& full_url, OnPicture on_picture) {
    if (!join(full_url, std::move(on_picture))) return;

    ImageLoader::loadPictureNative(full_url, [full_url](const Ref<Bitmap>& bitmap) {
        // Set before the answer, which removes the entry together with its mark.
        assetLoaders()[full_url].failed = zunAssetMan::isStandIn(*bitmap);
        std::shared_ptr<const std::string> file = ImageLoader::fileOf(*bitmap);
        // The pixels are handed over as movable, so nothing may read them from this bitmap
        // afterwards.
        answer(full_url, file ? downloadedTexture(full_url, std::move(file), std::move(bitmap->pixels()))
                              : zunAssetMan::uploadTexture(full_url, *bitmap));
    });
}

}  // namespace apsis
