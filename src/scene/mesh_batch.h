// Many small pictures in one node, for glyphs, particles and dots: far cheaper than a node each.
#pragma once

#include <vector>

#include "base/color.h"
#include "scene/node.h"
#include "scene/texture.h"

namespace apsis {

class Image;

class MeshBatch : public Node {
public:
    // Adds the texture at its own size under `transform`.
    void add(Ref<Texture> texture, const Matrix& transform, Color tint = kWhite, double alpha = 1);
    // Adds a copy of the image as it is placed and coloured now.
    void add(const Image& image);
    // Keeps the memory, so refilling a batch every frame allocates nothing.
    void clear();
    int size() const { return static_cast<int>(pieces_.size()); }

    void setSmoothing(bool smoothing);
    // As for an Image, piece by piece.
    void setPixelSnapping(bool snapping);

    void dispose() override;

protected:
    std::optional<Rect> contentBounds() const override;
    void paint(Painter& painter) override;

private:
    struct Piece {
        Ref<Texture> texture;
        Matrix transform;
        Color tint;
        double alpha;
    };

    std::vector<Piece> pieces_;
    bool smoothing_ = true;
    bool pixel_snapping_ = false;
};

}  // namespace apsis
