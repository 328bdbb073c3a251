// Frames of any size from one small picture. A grid is the picture's centre: what lies around it are the
// edges and corners. `zunStage2dUtil` offers these too.
#pragma once

#include <array>

#include "scene/bitmap.h"
#include "scene/image.h"

namespace apsis {

// A picture whose edges and centre stretch while its corners keep their size.
class NineSliceImage : public Node {
public:
    NineSliceImage(const Bitmap& bitmap, const Rect& grid);

    // Below the size of its corners, those shrink.
    void resize(double width, double height);

private:
    Rect grid_;
    Point natural_size_;
    std::array<Ref<Image>, 9> pieces_;  // Row by row; null where the grid leaves no room.
};

class NineSlice {
public:
    static Ref<NineSliceImage> scale9Shape4Bitmap(const Bitmap& bitmap, const Rect& grid);

    // Repeats the edges and the centre. The size, whose sides default to the source's, is rounded to whole
    // tiles. A picture without edges is stretched; one without a centre comes back as it is.
    static Ref<Bitmap> scale9xShape4Bitmap(const Ref<Bitmap>& source, double width, double height,
                                           const Rect& grid, bool round_up = true);
};

}  // namespace apsis
