// Preload batches: what a screen needs, loaded together before it shows. There is one batch at a time:
// `preloadPrepare`, `preloadEnqAsset` for each path, then `preloadStart`.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace apsis {

class TexturePage;

struct PreloadOptions {
    // Path to the name of the runtime atlas that it is packed into when the batch ends.
    std::map<std::string, std::string, std::less<>> image_atlas;
};

class AssetPreloader {
public:
    enum AssetState {
        ASSET_STATE_UNKNOWN = 0,
        ASSET_STATE_ENQUENED_GPU = 1,     // In the queue loader, to become a texture.
        ASSET_STATE_ENQUENED_DATA = 2,    // In the queue loader, as data.
        ASSET_STATE_ENQUENED_NATIVE = 3,  // In the image loader, to become a plain bitmap.
        ASSET_STATE_LOADED = 99,
    };

    // A URL that contains one of these is data; any other is a picture.
    static constexpr std::string_view XML_EXT = ".xml";
    static constexpr std::string_view PEX_EXT = ".pex";
    static constexpr std::string_view JSON_EXT = ".json";
    static constexpr std::string_view TAVI_EXT = ".tavi";

    // Begins a batch. While items are outstanding it is refused, and what the caller enqueues joins the
    // running batch; with `forced`, the running batch is abandoned instead.
    static bool preloadPrepare(std::function<void()> onOk, std::function<void(double)> onProgress = {},
                               bool forced = false);

    // Whether the item is outstanding. "res://" and "gen://" names do not belong in a batch.
    static bool preloadEnqAsset(std::string_view path, const PreloadOptions& overloads = {});
    // The same for one picture of the runtime atlas `atlas`.
    static bool preloadEnqAtlasImage(std::string_view path, std::string_view atlas);

    // Remembers a path for whichever batch starts next.
    static void preloadAddSystemAsset(std::string path);
    static void preloadEnqSystemAssets();

    // Whether loading began. With nothing outstanding the batch still completes, at the next frame. A
    // picture that cannot be loaded as a texture is fatal, and its batch never completes.
    static bool preloadStart();
    static int preloadPending();
    // Completes a started batch that has nothing outstanding, and says whether it did.
    static bool preloadCheckStop();

    // The state of a full URL or of a runtime atlas.
    static AssetState preloadState(std::string_view key);

    // A downloaded picture that let its pixels go and cannot make them again has failed to load after all:
    // every name of it is forgotten, so that the next screen that asks loads it afresh, and the failure is
    // reported as a first one is.
    static void reportLostPicture(const std::string& url, const std::string& reason, const TexturePage& page);

    static void unloadPreloaded(const std::vector<std::string>& paths);
    static void unloadAsset(std::string_view path);
    static void unloadAtlas(std::string_view name);
};

}  // namespace apsis
