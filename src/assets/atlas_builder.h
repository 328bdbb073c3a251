// Packs pictures into one texture while the game runs, so that a screen's many small ones draw in one batch.
#pragma once

#include <string>
#include <vector>

#include "assets/texture_atlas.h"
#include "scene/bitmap.h"

namespace apsis {

class AtlasBuilder {
public:
    struct Picture {
        std::string name;
        Ref<Bitmap> bitmap;
    };

    static constexpr int kDefaultSide = 2048;

    // Packs in list order, with `padding` transparent pixels around each picture. One that finds no room is
    // reported through `FATAL` and gets no region.
    static TextureAtlas build(const std::vector<Picture>& pictures, double scale = 1, int padding = 2,
                              int width = kDefaultSide, int height = kDefaultSide);
};

}  // namespace apsis
