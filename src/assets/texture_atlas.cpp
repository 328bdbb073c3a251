/*
 * Cuts one texture into named regions and finds them again by name. The constructor turns the XML
 * elements into rectangles, checks them against the texture's content and passes the good ones to
 * addRegion, which has the texture make the sub-texture and appends it. Lookup is a linear scan of
 * that list.
 */
#include "assets/texture_atlas.h"

#include <algorithm>

#include "core/mixins.h"

namespace apsis {
namespace {

std::optional<Rect> frameOf(const XmlNode& element) {
    const Rect frame(element.number("frameX"), element.number("frameY"), element.number("frameWidth"),
                     element.number("frameHeight"));
    // An empty frame means an untrimmed region, so none is handed on.
    return frame.empty() ? std::nullopt : std::optional(frame);
}

}  // namespace

TextureAtlas::TextureAtlas(Ref<Texture> texture, const XmlNode& description) : texture_(std::move(texture)) {
    for (const XmlNode* element : description.children("SubTexture")) {
        const Rect area(element->number("x"), element->number("y"), element->number("width"),
                        element->number("height"));
        if (area.empty() || !texture_->content().contains(area)) {
            zunMixins::WARN("TextureAtlas: a region lies outside its texture: " + element->attribute("name"));
            continue;
        }
        addRegion(element->attribute("name"), area, frameOf(*element));
    }
}

void TextureAtlas::addRegion(std::string name, const Rect& area, const std::optional<Rect>& frame) {
    regions_.push_back({std::move(name), texture_->region(area, frame)});
}

Ref<Texture> TextureAtlas::getTexture(std::string_view name) const {
    // Searches from the back, so with regions a, b, a the third one answers for a.
    const auto found = std::find_if(regions_.rbegin(), regions_.rend(),
                                    [name](const Region& region) { return region.name == name; });
    return found == regions_.rend() ? nullptr : found->texture;
}

}  // namespace apsis
