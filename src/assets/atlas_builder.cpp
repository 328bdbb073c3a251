#include "assets/atlas_builder.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_cache.h"
#include "assets/max_rect_packer.h"
#include "base/number.h"
#include "core/constants.h"
#include "core/mixins.h"

namespace apsis {
namespace {

void reportNoRoom(const std::string& name) {
    zunMixins::FATAL({}, {.admin_warn = true,
                          .antispam = "__atlas_bld",
                          .error_code = IConstants::ERRC_SYSTEM_GPUFAIL,
                          .error_message = "No room in the atlas for " + name,
                          .silent = false});
}

}  // namespace

TextureAtlas AtlasBuilder::build(const std::vector<Picture>& pictures, double scale, int padding, int width,
                                 int height) {
    const auto sheet = make<Bitmap>(width, height);
    MaxRectPacker packer(width, height);
    std::vector<std::pair<std::string, Rect>> areas;
    for (const auto& [name, bitmap] : pictures) {
        const auto padded = [scale, padding](double side) {
            return toInt(std::ceil(side * scale)) + 2 * padding;
        };
        const auto place = packer.quickInsert(padded(bitmap->width()), padded(bitmap->height()));
        if (!place) {
            reportNoRoom(name);
            continue;
        }
        const Rect area(place->x + padding, place->y + padding, bitmap->width() * scale, bitmap->height() * scale);
        sheet->drawStretched(*bitmap, area);
        areas.emplace_back(name, area);
    }

    TextureAtlas atlas(AssetCache::uploadTexture("atlas.png", *sheet));
    if (!atlas.texture()) return atlas;
    // Its pictures are gone, and the page keeps what they left in its tiles, for when it shows again. The
    // packer fills it from the top-left corner, and the driver needs no more than that part.
    TexturePage& page = atlas.texture()->page();
    page.keepWhenTaken();
    page.trimWhenTaken();
    for (auto& [name, area] : areas) atlas.addRegion(std::move(name), area);
    return atlas;
}

}  // namespace apsis
