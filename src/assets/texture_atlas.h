// One texture with named regions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "scene/texture.h"
#include "scene/xml.h"

namespace apsis {

class TextureAtlas {
public:
    struct Region {
        std::string name;
        Ref<Texture> texture;
    };

    explicit TextureAtlas(Ref<Texture> texture) : texture_(std::move(texture)) {}

    // Reads `<SubTexture name x y width height/>` elements. A trimmed region also has frameX, frameY,
    // frameWidth and frameHeight. One that does not lie inside the texture is left out with a warning.
    TextureAtlas(Ref<Texture> texture, const XmlNode& description);

    void addRegion(std::string name, const Rect& area, const std::optional<Rect>& frame = {});

    [[nodiscard]] const Ref<Texture>& texture() const { return texture_; }
    // The last region of that name, or null.
    [[nodiscard]] Ref<Texture> getTexture(std::string_view name) const;
    // In the order in which they were added.
    [[nodiscard]] const std::vector<Region>& regions() const { return regions_; }

private:
    Ref<Texture> texture_;
    std::vector<Region> regions_;
};

}  // namespace apsis
