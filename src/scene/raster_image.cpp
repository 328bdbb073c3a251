/*
 * Holds a texture that a callback makes for the scene's content scale, and asks for it again when
 * it is next needed after that scale or the source changes.
 */
#include "scene/raster_image.h"

#include "scene/render/painter.h"
#include "scene/scene.h"

namespace apsis {

void RasterImage::show(const Rect& area, Source source) {
    if (isDisposed()) return;
    area_ = area;
    source_ = std::move(source);
    texture_.reset();
    density_ = 0;
    requestRedraw();
}

const Ref<Texture>& RasterImage::texture() {
    const double density = scene().contentScale();
    // A null result counts too: the source is not asked again at the same density.
    if (std::exchange(density_, density) != density && source_ && !area_.empty()) texture_ = source_(density);
    return texture_;
}

void RasterImage::paint(Painter& painter) {
    if (texture()) painter.draw(*texture_, Matrix::translation(area_.x, area_.y), {.pixel_snapping = true});
}

void RasterImage::dispose() {
    show(area_, nullptr);
    Node::dispose();
}

}  // namespace apsis
