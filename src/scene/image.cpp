/*
 * Draws a plain rectangle, or a texture stretched to a size. Image inherits its size and colour
 * from Quad, so resizing and tinting run through the same setters for both. A setter asks for a
 * redraw only when the stored value really changes.
 */
#include "scene/image.h"

#include "scene/render/painter.h"

namespace apsis {

Quad::Quad(double width, double height, Color color) : color_(color & kWhite) {
    resize(width, height);
}

void Quad::setColor(Color color) {
    // Masked before the comparison, so colours that differ only in bits outside kWhite count as
    // equal.
    color &= kWhite;
    if (std::exchange(color_, color) != color) requestRedraw();
}

void Quad::resize(double width, double height) {
    const Point size(std::isfinite(width) ? width : 0, std::isfinite(height) ? height : 0);
    if (std::exchange(size_, size) != size) requestRedraw();
}

void Quad::paint(Painter& painter) {
    painter.fill({0, 0, size_.x, size_.y}, color_);
}

Image::Image(Ref<Texture> texture) : Quad(0, 0), texture_(std::move(texture)) {
    fitToTexture();
}

void Image::setTexture(Ref<Texture> texture) {
    // A disposed image refuses the texture, or it would hold again what dispose() let go.
    if (!isDisposed() && std::exchange(texture_, texture) != texture) requestRedraw();
}

void Image::fitToTexture() {
    if (texture_) resize(texture_->width(), texture_->height());
}

void Image::setSmoothing(bool smoothing) {
    if (std::exchange(smoothing_, smoothing) != smoothing) requestRedraw();
}

void Image::setPixelSnapping(bool snapping) {
    if (std::exchange(pixel_snapping_, snapping) != snapping) requestRedraw();
}

void Image::dispose() {
    texture_.reset();
    Quad::dispose();
}

void Image::paint(Painter& painter) {
    if (!texture_) return;
    if (texture_->isPlainWhite() && !pixel_snapping_) return Quad::paint(painter);
    const PictureStyle style{.tint = color(), .smoothing = smoothing_, .pixel_snapping = pixel_snapping_};
    if (size() == Point(texture_->width(), texture_->height())) return painter.draw(*texture_, style);
    // A texture 100 wide in an image 150 wide is drawn at a horizontal scale of 1.5.
    painter.draw(*texture_, Matrix::scaling(size().x / texture_->width(), size().y / texture_->height()),
                 style);
}

}  // namespace apsis
