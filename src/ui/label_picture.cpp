/*
 * Gathers a label's text and pictures, measures the area they cover together and paints them into
 * one bitmap. Bounds and painting share the field's space, whose origin paint moves to the
 * bitmap's corner.
 */
#include "ui/label_picture.h"

namespace apsis {

void PictureLayers::add(InlinePicture picture, int z) {
    if (z == 0) return lower.push_back(std::move(picture));
    // With three pictures in the upper layer, z 1 goes between the first and the second, while z 3
    // or -1 goes on top.
    const bool inside = z > 0 && static_cast<size_t>(z) < upper.size();
    upper.insert(inside ? upper.begin() + z : upper.end(), std::move(picture));
}

Rect LabelField::characterBox(int index) const {
    const std::optional<Rect> found = layout.charBoundaries(index);
    // Moved down by the gutter because paint draws the text that much lower.
    return found ? found->moved(0, kGutter) : Rect();
}

Rect LabelPicture::bounds() const {
    Rect all = field.box;
    for (const auto* layer : {&pictures.lower, &pictures.upper}) {
        for (const InlinePicture& picture : *layer) {
            all = all.united(
                picture.transform.apply(Rect(0, 0, picture.bitmap->width(), picture.bitmap->height())));
        }
    }
    // A 100 by 20 box at the origin becomes 110 by 30 at (-5, -5).
    const double margin = shadow ? kShadowMargin : 0;
    return {std::floor(all.x) - margin, std::floor(all.y) - margin, std::floor(all.width) + 2 * margin,
            std::floor(all.height) + 2 * margin};
}

Ref<Bitmap> LabelPicture::paint(double density) const {
    const Rect area = bounds();
    auto bitmap = make<Bitmap>(area.width, area.height, density);
    field.layout.draw(*bitmap, Point(0, LabelField::kGutter) - area.topLeft());
    // Cast before the pictures are drawn, so the text alone gets a shadow.
    if (shadow) bitmap->castShadow(*shadow);
    for (const auto* layer : {&pictures.lower, &pictures.upper}) {
        for (const InlinePicture& picture : *layer) {
            bitmap->draw(*picture.bitmap, picture.transform.then(Matrix::translation(-area.x, -area.y)),
                         picture.alpha);
        }
    }
    return bitmap;
}

}  // namespace apsis
