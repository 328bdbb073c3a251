/*
 * Keeps a list of textures, each with its own transform, tint and alpha, and draws them in the
 * order they were added. An Image is copied into the list, so changing it later does not alter the
 * batch. Smoothing and pixel snapping apply to the whole batch.
 */
#include "scene/mesh_batch.h"

#include "scene/image.h"
#include "scene/render/painter.h"

namespace apsis {

void MeshBatch::add(Ref<Texture> texture, const Matrix& transform, Color tint, double alpha) {
    if (!texture || isDisposed()) return;
    pieces_.push_back({std::move(texture), transform, tint, std::clamp(alpha, 0.0, 1.0)});
    requestRedraw();
}

void MeshBatch::add(const Image& image) {
    const Ref<Texture>& texture = image.texture();
    if (!texture) return;
    // Stretches first and places afterwards: a texture 20 wide in an image 30 wide is scaled by
    // 1.5, and then by the image's own transform.
    const Matrix stretch =
        Matrix::scaling(image.size().x / texture->width(), image.size().y / texture->height());
    add(texture, stretch.then(image.transform()), image.color(), image.alpha());
}

void MeshBatch::clear() {
    if (pieces_.empty()) return;
    pieces_.clear();
    requestRedraw();
}

void MeshBatch::setSmoothing(bool smoothing) {
    if (std::exchange(smoothing_, smoothing) != smoothing) requestRedraw();
}

void MeshBatch::setPixelSnapping(bool snapping) {
    if (std::exchange(pixel_snapping_, snapping) != snapping) requestRedraw();
}

void MeshBatch::dispose() {
    clear();
    Node::dispose();
}

// An empty batch has no box at all, rather than an empty one that would pull the bounds of its
// parent towards the origin.
std::optional<Rect> MeshBatch::contentBounds() const {
    std::optional<Rect> box;
    for (const Piece& piece : pieces_) {
        const Rect placed =
            piece.transform.apply(Rect(0, 0, piece.texture->width(), piece.texture->height()));
        box = box ? box->united(placed) : placed;
    }
    return box;
}

void MeshBatch::paint(Painter& painter) {
    for (const Piece& piece : pieces_) {
        painter.draw(*piece.texture, piece.transform, {piece.tint, piece.alpha, smoothing_, pixel_snapping_});
    }
}

}  // namespace apsis
