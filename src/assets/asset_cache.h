// Textures, stored objects and loaded data, by name. Several names may share one texture. Removing a
// texture only drops the cache's references: an image that still shows it keeps it alive.
#pragma once

#include <any>
#include <string>
#include <string_view>

#include "assets/queue_loader.h"
#include "base/ref.h"
#include "base/value.h"
#include "scene/bitmap.h"
#include "scene/texture.h"
#include "scene/xml.h"

namespace apsis {

class AssetCache {
public:
    // The texture that was preloaded, cached, embedded or stored as a bitmap under the name, or null.
    static Ref<Texture> assetTexture(std::string_view name);
    // `assetTexture` for a picture that has to exist: a missing one gives a warning.
    static Ref<Texture> requireTexture(std::string_view name);
    // `assetTexture` without the queue loader: the cache, else an upload, which is then cached.
    static Ref<Texture> getTexture(std::string_view name);

    static void assetSetTexture(std::string_view name, Ref<Texture> texture);
    // Pictures that the program can make again, and that nothing shows, let their pixels go, in the driver
    // too; the cache keeps them, and they are made again when they next show. For when a screen has gone.
    static void giveUpUnshownPictures();
    // Removes the name and every other name of its texture.
    static void assetRemoveTexture(std::string_view name);
    // Removes every name of every texture that shows a part of the page.
    static void forgetPicturesOf(const TexturePage& page);

    // The bag. Bitmaps and other objects share its names; storing nothing clears a name.
    static Ref<Bitmap> assetBitmapData(std::string_view name);
    static void assetSetBitmapData(std::string_view name, Ref<Bitmap> bitmap);
    static void assetSetAnydata(std::string_view name, std::any object);
    // Null when the name holds nothing or another type; valid until the name is stored again.
    template <class T>
    static const T* assetAnydata(std::string_view name) {
        return std::any_cast<T>(findAnydata(name));
    }

    // Preloaded data by full URL: missing, null or empty text when it is not loaded or did not parse.
    static Value assetJson(std::string_view url);
    static XmlDocument assetXml(std::string_view url);
    static std::string assetUTF8(std::string_view url);

    // Caches every region of an embedded atlas under its name, with `ignoreSubdirs` cut after its last "/".
    static void unpackTextureAtlas(std::string_view xml_name, std::string_view picture_name,
                                   bool ignoreSubdirs = true);

    // A texture of the bitmap, not cached. When none can be made, the result is null and `FATAL` is told.
    static Ref<Texture> uploadTexture(std::string_view name, const Bitmap& bitmap);

    // "s" and the number of loaded data objects, " c" and the number of cached names.
    static std::string assetsStats();

    static Ref<QueueAssetMan> newGpuMan() { return make<QueueAssetMan>(); }
    // The loader that the preload batches fill.
    static QueueAssetMan& queueLoader();

protected:
    static void dropTextures();

private:
    static const std::any* findAnydata(std::string_view name);
};

}  // namespace apsis
