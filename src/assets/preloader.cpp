/*
 * Tracks one preload batch as a set of outstanding full URLs, beside a lasting state for each URL.
 * An enqueued asset goes to the queue loader as a texture or data, or to the image loader when it
 * is meant for a runtime atlas or its name's flags ask for a bitmap. An arrival settles its URL
 * and then checks whether the batch is finished. Once a started batch has nothing outstanding, its
 * atlases are built first and its completion callback runs after them.
 */
#include "assets/preloader.h"

#include <fmt/format.h>

#include <set>
#include <utility>

#include "assets/asset_man.h"
#include "assets/atlas_builder.h"
#include "core/constants.h"
#include "core/functor.h"
#include "core/mixins.h"

namespace apsis {
namespace {

using enum AssetPreloader::AssetState;

struct AtlasMember {
    std::string path;
    std::string full_url;
};

// One for each full URL and one for each runtime atlas. They are never deleted.
struct Record {
    AssetPreloader::AssetState state = ASSET_STATE_UNKNOWN;
    std::string original_url;
    // What a built atlas holds. Its texture lives for as long as a region of it is cached or shown.
    std::vector<AtlasMember> atlas_members;
};

struct Batch {
    // Full URLs, not a count: what an abandoned batch still loads cannot be mistaken for this one's.
    std::set<std::string> outstanding;
    std::function<void()> onOk;
    std::function<void(double)> onProgress;
    // Holds completion back while the batch is still being filled: a bitmap can arrive before
    // `preloadStart` and leave `outstanding` empty for a moment.
    bool started = false;
};

// Code here keeps references to records across other calls. A `std::map` allows that, since
// inserting does not move its nodes.
std::map<std::string, Record, std::less<>> preloaded_assets;
Batch batch;
std::vector<std::string> assets_system;
// Kept outside `batch`, so members that an abandoned batch collected are packed when the next
// batch completes.
std::map<std::string, std::vector<AtlasMember>, std::less<>> assets_atlasResolver;

// Looks for the extension anywhere in the URL and not just at its end, so "level.json?v=2" is data
// too.
bool isDataUrl(std::string_view url) {
    for (const std::string_view extension : {AssetPreloader::XML_EXT, AssetPreloader::PEX_EXT,
                                             AssetPreloader::JSON_EXT, AssetPreloader::TAVI_EXT}) {
        // Starts at the second character, so a URL that is nothing but ".json" does not count.
        if (url.find(extension, 1) != std::string_view::npos) return true;
    }
    return false;
}

// Erasing a URL that the current batch does not wait for does nothing, so a late arrival from an
// abandoned batch only updates its own state.
void markLoaded(const std::string& url) {
    preloaded_assets[url].state = ASSET_STATE_LOADED;
    batch.outstanding.erase(url);
}

// Runs for each URL that the queue loader is done with, also after a failed download. The state
// set by `enqueue` tells what was expected, and `forget` resets it to unknown to have a late
// texture thrown away.
void settleQueuedItem(const std::string& url) {
    Record& record = preloaded_assets[url];
    if (record.state == ASSET_STATE_ENQUENED_GPU) {
        const Ref<Texture> texture = AssetCache::queueLoader().getTexture(url);
        if (!texture) {
            // It stays outstanding, so its batch never completes; but a later batch may try again.
            record.state = ASSET_STATE_UNKNOWN;
            zunMixins::FATAL({}, {.antispam = "asset-preload",
                                  .error_code = IConstants::ERRC_SYSTEM_BADASSET,
                                  .error_message = url});
            return;
        }
        // The loader files the texture under the full URL only; the path that first asked for it
        // gets its own entry here.
        if (record.original_url != url) AssetCache::assetSetTexture(record.original_url, texture);
        markLoaded(url);
    } else if (record.state == ASSET_STATE_ENQUENED_DATA) {
        markLoaded(url);
    } else if (record.state == ASSET_STATE_UNKNOWN) {
        // Unloaded while it was on its way.
        AssetCache::queueLoader().removeTexture(url);
        batch.outstanding.erase(url);
    }
    // This can complete the batch and run its callback, which may begin another one, so it comes
    // last.
    AssetPreloader::preloadCheckStop();
}

// The bitmap is filed under both names: `enqueue` and `takeBitmaps` look it up by full URL, other
// code may ask by path.
void loadAsBitmap(std::string path, const std::string& url) {
    ImageLoader::loadBitmapNative(url, [path = std::move(path), url](const Ref<Bitmap>& bitmap) {
        AssetCache::assetSetBitmapData(path, bitmap);
        AssetCache::assetSetBitmapData(url, bitmap);
        markLoaded(url);
        AssetPreloader::preloadCheckStop();
    });
}

// An empty `atlas` is none.
bool enqueue(std::string_view path, std::string_view atlas) {
    if (path.empty()) return false;
    const std::string url = AssetNames::getFullUrl(path);
    Record& record = preloaded_assets[url];
    // The first path that leads to this URL is kept; `forget` uses it to clear the texture entry
    // made under it.
    if (record.original_url.empty()) record.original_url = path;
    if (record.state == ASSET_STATE_LOADED) return false;

    // Inserted before the state is checked, so that an asset already on its way for an earlier
    // batch holds up this one as well, without being requested again.
    batch.outstanding.insert(url);
    if (record.state != ASSET_STATE_UNKNOWN) return true;

    if (!atlas.empty()) assets_atlasResolver[std::string(atlas)].push_back({std::string(path), url});
    // Packing needs pixels, so a picture for an atlas takes the bitmap route below even when its
    // flags do not ask for a bitmap.
    if (atlas.empty() && AssetNames::assetNameExtractFlags(url).bmd_needed <= 0) {
        // The state is set before the request because `settleQueuedItem` decides by it.
        record.state = isDataUrl(url) ? ASSET_STATE_ENQUENED_DATA : ASSET_STATE_ENQUENED_GPU;
        AssetCache::queueLoader().enqueue(url);
        return true;
    }
    // The bitmap is already there, so the URL leaves the outstanding set again. Its atlas entry
    // from above stays, and it is still packed.
    if (AssetCache::assetBitmapData(url)) {
        markLoaded(url);
        return false;
    }
    // Set before the load starts, so that it cannot overwrite the loaded state if the callback
    // runs at once.
    record.state = ASSET_STATE_ENQUENED_NATIVE;
    loadAsBitmap(std::string(path), url);
    return true;
}

// A picture that an abandoned batch asked for may not have arrived. It is left out, and is then served from
// its own bitmap.
std::vector<AtlasBuilder::Picture> takeBitmaps(const std::vector<AtlasMember>& members) {
    std::vector<AtlasBuilder::Picture> pictures;
    for (const auto& [path, full_url] : members) {
        if (Ref<Bitmap> bitmap = AssetCache::assetBitmapData(full_url)) pictures.push_back({path, bitmap});
        // Both names are cleared once the bitmap is taken, so the cache does not keep pixels that
        // the atlas replaces. A member listed twice therefore yields one picture.
        AssetCache::assetSetBitmapData(path, nullptr);
        AssetCache::assetSetBitmapData(full_url, nullptr);
    }
    return pictures;
}

// Atlas names share the map with full URLs, which is how `preloadState` can answer for both. An
// atlas that is already loaded is left as it is, and the new members are not added to it.
void buildAtlas(const std::string& name, std::vector<AtlasMember> members) {
    Record& record = preloaded_assets[name];
    if (record.state == ASSET_STATE_LOADED) {
        zunMixins::WARN("zunAssetMan: atlas exist", name);
        return;
    }
    const TextureAtlas atlas = AtlasBuilder::build(takeBitmaps(members));
    for (const auto& [path, full_url] : members) {
        const Ref<Texture> region = atlas.getTexture(path);
        // A member without a region is skipped, so that its names are not overwritten with null.
        if (!region) continue;
        AssetCache::assetSetTexture(path, region);
        AssetCache::assetSetTexture(full_url, region);
    }
    zunMixins::WARN("zunAssetMan: atlas preloaded",
                    Value::list({name, members.size(), atlas.regions().size()}));
    record.state = ASSET_STATE_LOADED;
    // Kept for `unloadAtlas`, which needs both names of each member and takes a record without
    // members for something other than an atlas.
    record.atlas_members = std::move(members);
}

void reportFailedLoad(const std::string& url, const std::string& reason) {
    zunMixins::WARN("zunAssetMan: failed to load " + url + ": " + reason);
}

// Clears up to three names, because the asset may have been loaded under another path than the one
// given here. The unknown state makes the next `enqueue` load it afresh.
void forget(const std::string& path, const std::string& url) {
    if (const auto found = preloaded_assets.find(url); found != preloaded_assets.end()) {
        found->second.state = ASSET_STATE_UNKNOWN;
        AssetCache::assetRemoveTexture(found->second.original_url);
    }
    AssetCache::assetRemoveTexture(path);
    AssetCache::assetRemoveTexture(url);
}

}  // namespace

bool AssetPreloader::preloadPrepare(std::function<void()> onOk, std::function<void(double)> onProgress,
                                    bool forced) {
    if (!forced && preloadPending() > 0) {
        zunMixins::WARN(fmt::format("zunAssetMan: preloadPrepare ignored: {}", preloadPending()));
        return false;
    }
    // Replaces the whole batch, including its outstanding set and `started`. The states of assets
    // still on their way remain, so enqueuing one again just waits for it.
    batch = {.onOk = std::move(onOk), .onProgress = std::move(onProgress)};
    return true;
}

bool AssetPreloader::preloadEnqAsset(std::string_view path, const PreloadOptions& overloads) {
    const auto atlas = overloads.image_atlas.find(path);
    return enqueue(path, atlas == overloads.image_atlas.end() ? std::string_view() : atlas->second);
}

bool AssetPreloader::preloadEnqAtlasImage(std::string_view path, std::string_view atlas) {
    return enqueue(path, atlas);
}

void AssetPreloader::preloadAddSystemAsset(std::string path) {
    assets_system.push_back(std::move(path));
}

void AssetPreloader::preloadEnqSystemAssets() {
    // The exchange empties the list first, so each remembered path is enqueued once.
    for (const std::string& path : std::exchange(assets_system, {})) preloadEnqAsset(path);
}

bool AssetPreloader::preloadStart() {
    preloadEnqSystemAssets();
    batch.started = true;
    if (batch.outstanding.empty()) {
        zunMixins::WARN("zunAssetMan: preloadStart ignored: 0");
        // Deferred, so that the completion callback does not run before this call has returned to
        // its caller.
        zunFunctor::delayCall(1, [] { preloadCheckStop(); });
        return false;
    }
    QueueAssetMan& loader = AssetCache::queueLoader();
    // The handlers must be in place before `loadQueue`, which starts the downloads.
    loader.onItemDone = settleQueuedItem;
    loader.onError = reportFailedLoad;
    loader.loadQueue([](double ratio) {
        // The loader reports 1 before its last item is settled, and at once when only bitmaps are
        // loading, so 1 does not mean that the batch is complete; `onOk` tells that. The copy lets
        // the callback replace the batch while it runs.
        if (const auto report = batch.onProgress; report && ratio > 0 && ratio < 1) report(ratio);
    });
    return true;
}

int AssetPreloader::preloadPending() {
    return static_cast<int>(batch.outstanding.size());
}

bool AssetPreloader::preloadCheckStop() {
    if (!batch.started || !batch.outstanding.empty()) return false;
    // The batch is reset before anything else runs, so `onOk` can prepare the next one and a
    // nested check cannot complete this one twice.
    const Batch finished = std::exchange(batch, {});
    // Built before `onOk`, which can then use the atlas textures.
    for (auto& [name, members] : std::exchange(assets_atlasResolver, {}))
        buildAtlas(name, std::move(members));
    if (finished.onOk) finished.onOk();
    return true;
}

// Uses `find`, so that asking about an unknown key does not create a record.
AssetPreloader::AssetState AssetPreloader::preloadState(std::string_view key) {
    const auto found = preloaded_assets.find(key);
    return found == preloaded_assets.end() ? ASSET_STATE_UNKNOWN : found->second.state;
}

void AssetPreloader::reportLostPicture(const std::string& url, const std::string& reason,
                                       const TexturePage& page) {
    unloadAsset(url);
    AssetCache::forgetPicturesOf(page);
    reportFailedLoad(url, reason);
    // The renderer is drawing it: the error's dialog waits for the frame to end.
    zunFunctor::delayCall(1, [url] {
        zunMixins::FATAL({}, {.antispam = "asset-preload",
                              .error_code = IConstants::ERRC_SYSTEM_BADASSET,
                              .error_message = url});
    });
}

void AssetPreloader::unloadPreloaded(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) unloadAsset(path);
}

void AssetPreloader::unloadAsset(std::string_view path) {
    forget(std::string(path), AssetNames::getFullUrl(path));
}

void AssetPreloader::unloadAtlas(std::string_view name) {
    const auto found = preloaded_assets.find(name);
    if (found == preloaded_assets.end() || found->second.atlas_members.empty()) return;
    // Lets a later batch build an atlas of this name again; `buildAtlas` refuses while it counts
    // as loaded.
    found->second.state = ASSET_STATE_UNKNOWN;
    zunMixins::WARN("zunAssetMan: Unloading atlas", name);
    // The members are moved out before they are forgotten, so a second unload finds none and
    // returns early.
    for (const auto& [path, full_url] : std::exchange(found->second.atlas_members, {}))
        forget(path, full_url);
}

}  // namespace apsis
