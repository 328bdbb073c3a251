/*
 * Finds pictures and data by name, uploading pictures to textures on first use. A lookup tries the
 * preload queue, then the texture cache, then the embedded packs, and last the stored bitmaps;
 * what it uploads is cached. The cache and the queue both hold references, so removal has to clear
 * a texture from both. Reference counts tell whether anything else still shows a picture, which
 * decides whether its pixels may be given up.
 */
#include "assets/asset_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <map>

#include "assets/asset_names.h"
#include "assets/asset_packs.h"
#include "assets/embedded_asset.h"
#include "assets/texture_atlas.h"
#include "core/constants.h"
#include "core/mixins.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace apsis {
namespace {

// The transparent comparison lets find() take a string view without building a string.
std::map<std::string, Ref<Texture>, std::less<>> cached_textures;
std::map<std::string, std::any, std::less<>> anydata;

std::string_view withoutFolders(std::string_view name) {
    const size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The picture keeps its size, in the corner of a larger page.
Ref<Texture> powerOfTwoTexture(const Bitmap& bitmap) {
    // Rounds in pixels, then divides by the scale to get the bitmap's own units: 300 pixels at
    // scale 2 round up to 512, which gives 256.
    const auto rounded = [&bitmap](int side) {
        return std::bit_ceil(static_cast<unsigned>(side)) / bitmap.scale();
    };
    const Ref<Bitmap> page =
        bitmap.copyArea({0, 0, rounded(bitmap.pixels().width), rounded(bitmap.pixels().height)});
    return Texture::fromBitmap(*page)->region({0, 0, bitmap.width(), bitmap.height()});
}

// The pack's file is there for the whole run, so a picture decoded from it can be decoded again whenever it
// shows, unless its page is larger than the picture.
void remakeFromPack(TexturePage& page, const EmbeddedAsset* embedded, const Bitmap& picture) {
    // At scale 1, a 300 by 200 picture rounded up to a 512 by 256 page fails this test, as its
    // decoded pixels would not fill the page.
    if (embedded && page.width == picture.pixels().width && page.height == picture.pixels().height)
        page.canMakeAgain([embedded] { return embedded->picture()->pixels(); });
}

}  // namespace

QueueAssetMan& AssetCache::queueLoader() {
    // Made on the first call and shared by all later ones.
    static const Ref<QueueAssetMan> queue_am = newGpuMan();
    return *queue_am;
}

Ref<Texture> AssetCache::assetTexture(std::string_view name) {
    if (name.empty()) return nullptr;
    // The preload queue comes first, so a preloaded picture wins over a cached one of the same
    // name.
    if (Ref<Texture> loaded = queueLoader().getTexture(name)) return loaded;
    return getTexture(name);
}

Ref<Texture> AssetCache::requireTexture(std::string_view name) {
    Ref<Texture> texture = assetTexture(name);
    if (!texture) zunMixins::WARN(fmt::format("zunAssetMan: no picture named '{}'", name));
    return texture;
}

Ref<Texture> AssetCache::getTexture(std::string_view name) {
    // Only successes are cached: a name that gave null is searched for again on the next call.
    if (const auto cached = cached_textures.find(name); cached != cached_textures.end())
        return cached->second;

    const EmbeddedAsset* embedded = AssetPacks::assetClass(name);
    Ref<Bitmap> picture = embedded && embedded->isPicture() ? embedded->picture() : nullptr;
    const bool from_pack = static_cast<bool>(picture);
    // A stored bitmap is used only if the packs have no picture, and its page is not registered
    // for remaking, since the bag may change or drop it.
    if (!picture) picture = assetBitmapData(name);
    if (!picture) return nullptr;

    Ref<Texture> texture = uploadTexture(name, *picture);
    if (!texture) return nullptr;
    if (from_pack) remakeFromPack(texture->page(), embedded, *picture);
    assetSetTexture(name, texture);
    return texture;
}

Ref<Texture> AssetCache::uploadTexture(std::string_view name, const Bitmap& bitmap) {
    try {
        // A missing tag reads -1 and a bare one 0, so only a positive number such as "_fpot1" asks
        // for the larger page.
        const bool pot_needed = AssetNames::assetNameExtractFlags(name).pot_needed > 0;
        return pot_needed ? powerOfTwoTexture(bitmap) : Texture::fromBitmap(bitmap);
    } catch (const std::exception& failure) {
        // The exception ends here, so callers have only a null result to handle. The antispam key
        // contains the name, which keeps reports of different pictures apart.
        zunMixins::FATAL({}, {.admin_warn = true,
                              .antispam = fmt::format("zunAssetman:getTexture:{}", name),
                              .error_code = IConstants::ERRC_SYSTEM_GPUFAIL,
                              .error_message = fmt::format("Failed to create texture: {}", name),
                              .exception = failure.what()});
        return nullptr;
    }
}

void AssetCache::assetSetTexture(std::string_view name, Ref<Texture> texture) {
    // Null clears the name instead of being stored, so loops over the cache can use each texture
    // without a null check.
    if (!texture) {
        cached_textures.erase(std::string(name));
        return;
    }
    cached_textures.insert_or_assign(std::string(name), std::move(texture));
}

void AssetCache::assetRemoveTexture(std::string_view name) {
    queueLoader().removeTexture(name);
    const auto cached = cached_textures.find(name);
    if (cached == cached_textures.end()) return;

    // This copy keeps the texture alive and comparable while the entries that refer to it, the
    // found one included, are erased.
    const Ref<Texture> texture = cached->second;
    std::erase_if(cached_textures, [&texture](const auto& alias) {
        if (alias.second != texture) return false;
        queueLoader().removeTexture(alias.first);
        return true;
    });
}

void AssetCache::forgetPicturesOf(const TexturePage& page) {
    // Names are collected first because assetRemoveTexture() erases from the map being walked. A
    // later name may already have gone as an alias of an earlier one, and is then simply not found
    // in the cache.
    std::vector<std::string> names;
    for (const auto& [name, texture] : cached_textures) {
        if (&texture->page() == &page) names.push_back(name);
    }
    for (const std::string& name : names) assetRemoveTexture(name);
}

void AssetCache::giveUpUnshownPictures() {
    // Of each page, the textures of the cache and of the preload queue that show a part of it, and under how
    // many names.
    std::map<TexturePage*, std::map<const Texture*, int>> pages;
    // Counts names per texture: one cached under two names and queued under one counts 3. If its
    // reference count is also 3, nothing else holds it; an image showing it would make that 4.
    for (const auto& [name, texture] : cached_textures) ++pages[&texture->page()][texture.get()];
    queueLoader().eachTexture([&pages](const Texture& texture) { ++pages[&texture.page()][&texture]; });
    bool gave_up = false;
    for (const auto& [page, textures] : pages) {
        // Only those names hold the textures, and only the textures hold the page.
        const bool only_cached = std::all_of(textures.begin(), textures.end(), [](const auto& texture) {
            return texture.first->refCount() == texture.second;
        });
        // The page's count must equal the number of its textures found here, or a texture outside
        // the cache and queue still uses it. giveUpPixels() stands last, so it is tried only on
        // pages that pass both tests.
        if (only_cached && page->refCount() == static_cast<int>(textures.size()) && page->giveUpPixels())
            gave_up = true;
    }
    // Done once after all pages, and only if some page let its pixels go.
    if (gave_up) platform().system().releaseUnusedMemory();
}

// Each pass removes at least the first entry, so the loop ends, and aliases go together with it.
// The key is passed as a copy because its entry is erased during the call.
void AssetCache::dropTextures() {
    while (!cached_textures.empty()) assetRemoveTexture(std::string(cached_textures.begin()->first));
}

Ref<Bitmap> AssetCache::assetBitmapData(std::string_view name) {
    const auto* bitmap = assetAnydata<Ref<Bitmap>>(name);
    return bitmap ? *bitmap : nullptr;
}

void AssetCache::assetSetBitmapData(std::string_view name, Ref<Bitmap> bitmap) {
    // A null bitmap must become an empty std::any: one that held a null reference would count as a
    // value and be stored.
    assetSetAnydata(name, bitmap ? std::any(std::move(bitmap)) : std::any());
}

void AssetCache::assetSetAnydata(std::string_view name, std::any object) {
    if (object.has_value()) {
        anydata.insert_or_assign(std::string(name), std::move(object));
    } else {
        anydata.erase(std::string(name));
    }
}

const std::any* AssetCache::findAnydata(std::string_view name) {
    const auto found = anydata.find(name);
    return found == anydata.end() ? nullptr : &found->second;
}

Value AssetCache::assetJson(std::string_view url) {
    return queueLoader().getObject(url);
}

XmlDocument AssetCache::assetXml(std::string_view url) {
    return queueLoader().getXml(url);
}

std::string AssetCache::assetUTF8(std::string_view url) {
    const std::string* bytes = queueLoader().getByteArray(url);
    return bytes ? *bytes : std::string();
}

void AssetCache::unpackTextureAtlas(std::string_view xml_name, std::string_view picture_name,
                                    bool ignoreSubdirs) {
    const EmbeddedAsset* xml = AssetPacks::assetClass(xml_name);
    const XmlDocument description = xml ? xml->xml() : nullptr;
    // Without a description the picture is not looked up, so the one check below covers either
    // part missing.
    const Ref<Bitmap> picture = description ? AssetPacks::assetBitmap(picture_name) : nullptr;
    if (!picture) {
        zunMixins::WARN(fmt::format("zunAssetMan: no atlas of '{}' and '{}'", xml_name, picture_name));
        return;
    }
    const Ref<Texture> texture = uploadTexture(picture_name, *picture);
    if (!texture) return;
    remakeFromPack(texture->page(), AssetPacks::assetClass(picture_name), *picture);

    const TextureAtlas atlas(texture, *description);
    for (const auto& [name, region] : atlas.regions()) {
        // With ignoreSubdirs, "icons/gold/coin" is cached as "coin". Regions whose last parts
        // match share that name, and the later one replaces the earlier.
        assetSetTexture(ignoreSubdirs ? withoutFolders(name) : name, region);
    }
}

std::string AssetCache::assetsStats() {
    return fmt::format("s{} c{}", queueLoader().getObjectNames().size(), cached_textures.size());
}

}  // namespace apsis
