// The downloads behind `UISprite::loadImage`: one a URL at a time, however many sprites wait for it.
#pragma once

#include <functional>
#include <string>

#include "scene/texture.h"

namespace apsis {

struct DownloadedPicture {
    Ref<Texture> texture;  // Null when the file is no picture.
    bool failed = false;   // Nothing usable arrived. The image loader still gives a transparent texture.
};

using OnPicture = std::function<void(const DownloadedPicture& picture)>;

// Those who wait are answered in the order they asked. After a failure the next request tries again.
void downloadPicture(const std::string& full_url, OnPicture on_picture);
// Through the image loader and its proxy, for addresses from outside the game.
void downloadForeignPicture(const std::string& full_url, OnPicture on_picture);

}  // namespace apsis
