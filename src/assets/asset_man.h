// The one place where the client gets what it draws and the constants that it lays screens out with.
// Each base class is one concern; callers reach them all through `zunAssetMan`.
#pragma once

#include "assets/asset_cache.h"
#include "assets/asset_names.h"
#include "assets/asset_packs.h"
#include "assets/image_loader.h"
#include "assets/preloader.h"

namespace apsis {

class zunAssetMan : public AssetNames,
                    public AssetPacks,
                    public AssetCache,
                    public AssetPreloader,
                    public ImageLoader {
public:
    // Drops the packs and every cached texture.
    static void finalize(bool /*includeAllChilds*/ = false) {
        dropRespacks();
        dropTextures();
    }
};

}  // namespace apsis
