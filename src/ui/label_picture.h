// All that goes into the texture of a rich-text label. It is kept, so that the texture can be painted again
// when the window's pixel density changes, and shared between cached labels.
#pragma once

#include <optional>
#include <vector>

#include "scene/bitmap.h"
#include "scene/text_layout.h"

namespace apsis {

struct InlinePicture {
    Ref<Bitmap> bitmap;
    Matrix transform;  // Into the field's space.
    double alpha = 1;
};

// Both layers lie over the text.
struct PictureLayers {
    std::vector<InlinePicture> lower;
    std::vector<InlinePicture> upper;

    // 0 is the lower layer; above 0, a place in the upper one; anything else, on top.
    void add(InlinePicture picture, int z);
};

// A laid-out text in its box, whose top-left corner is the origin.
struct LabelField {
    // Blank rows above and below the text, which also take accents that rise over the line.
    static constexpr double kGutter = 2;

    TextLayout layout;
    Rect box;

    // Empty at the origin for an index without a character.
    Rect characterBox(int index) const;
};

struct LabelPicture {
    static constexpr double kShadowMargin = 5;

    LabelField field;
    PictureLayers pictures;
    std::optional<Shadow> shadow;

    // What the texture covers, in the field's space.
    Rect bounds() const;
    Ref<Bitmap> paint(double density) const;
};

}  // namespace apsis
