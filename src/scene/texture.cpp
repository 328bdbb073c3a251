#include "scene/texture.h"

#include "scene/bitmap.h"

namespace apsis {
namespace {

std::uint64_t last_page_id = 0;
std::int64_t total_page_bytes = 0;

std::int64_t bytesOf(const TexturePage& page) {
    return std::int64_t{page.width} * page.height * Pixels::kChannels;
}

}  // namespace

TexturePage::TexturePage(Pixels pixels)
    : id(++last_page_id),
      width(pixels.width),
      height(pixels.height),
      opaque(pixels.isOpaque()),
      pending(std::move(pixels)) {
    total_page_bytes += bytesOf(*this);
}

TexturePage::~TexturePage() {
    total_page_bytes -= bytesOf(*this);
}

void TexturePage::fillIn(int x, int y, Pixels pixels) {
    if (pixels.empty()) return;
    if (uploaded) return pending_patches.push_back({x, y, std::move(pixels)});
    for (int row = 0; row < pixels.height; ++row) {
        std::copy_n(pixels.at(0, row), pixels.width * Pixels::kChannels, pending.at(x, y + row));
    }
}

std::int64_t TexturePage::totalBytes() {
    return total_page_bytes;
}

Texture::Texture(Ref<TexturePage> page, double scale, const Rect& coordinates, const Rect& content,
                 Point size)
    : page_(std::move(page)),
      coordinates_(coordinates),
      content_(content),
      width_(size.x),
      height_(size.y),
      scale_(scale) {}

Ref<Texture> Texture::fromPixels(Pixels pixels, double scale) {
    if (!(scale > 0)) scale = 1;
    const Point size = Point(pixels.width, pixels.height) / scale;
    return Ref<Texture>::adopt(
        new Texture(make<TexturePage>(std::move(pixels)), scale, {0, 0, 1, 1}, {0, 0, size.x, size.y}, size));
}

Ref<Texture> Texture::fromBitmap(const Bitmap& bitmap) {
    Ref<Texture> texture = fromPixels(bitmap.pixels(), bitmap.scale());
    // At a fractional density the stored pixels overhang a little; layout must not see that.
    texture->width_ = bitmap.width();
    texture->height_ = bitmap.height();
    return texture;
}

Ref<Texture> Texture::region(const Rect& area, std::optional<Rect> frame) const {
    const Rect stored = area.intersection(content_);
    const Rect outer = frame.value_or(Rect(0, 0, area.width, area.height));
    const Matrix to_page =
        Matrix::translation(-content_.x, -content_.y)
            .then(Matrix::scaling(scale_ / std::max(page_->width, 1), scale_ / std::max(page_->height, 1)))
            .then(Matrix::translation(coordinates_.x, coordinates_.y));
    return Ref<Texture>::adopt(new Texture(page_, scale_, to_page.apply(stored),
                                           stored.moved(-area.x - outer.x, -area.y - outer.y),
                                           {outer.width, outer.height}));
}

}  // namespace apsis
