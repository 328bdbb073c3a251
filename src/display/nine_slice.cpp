/*
 * Resizes a picture in nine parts, so that its corners keep their shape. `NineSliceImage` does it
 * live, with up to nine image children whose middle parts stretch; `scale9xShape4Bitmap` draws a
 * new bitmap whose middle parts repeat as whole tiles. Both describe an axis by four cuts and take
 * the parts from `cell`.
 */
#include "display/nine_slice.h"

#include <algorithm>
#include <cmath>

#include "core/mixins.h"

namespace apsis {

namespace {

constexpr int kSlices = 3;

// Where the three slices of one axis begin and end.
using Cuts = std::array<double, kSlices + 1>;

Cuts cutsOf(double head, double tail, double length) {
    return {0, head, length - tail, length};
}

// Counts row by row: index 5 is column 2, row 1.
Rect cell(const Cuts& columns, const Cuts& rows, int index) {
    const int column = index % kSlices;
    const int row = index / kSlices;
    return Rect::fromEdges(columns[column], rows[row], columns[column + 1], rows[row + 1]);
}

Cuts stretchedCuts(double head, double tail, double length) {
    // When the edges do not fit, both shrink alike and the middle vanishes: 30 and 30 in a length
    // of 40 become 20 and 20. With lengths of 0 or more this cannot divide by zero.
    const double shrink = head + tail > length ? length / (head + tail) : 1;
    return cutsOf(head * shrink, tail * shrink, length);
}

// Cuts 0, 30, 70, 100 have a tile of 40 and edges of 60. A wanted 150 leaves room for 2.25 tiles:
// rounded up, 3 tiles and a length of 180; rounded down, 2 and 140. The middle must not be empty,
// since its length is the divisor.
Cuts tiledCuts(const Cuts& source, double wanted_length, bool round_up) {
    const double tile = source[2] - source[1];
    const double edges = source[3] - tile;
    const double room = std::max(wanted_length - edges, 0.0) / tile;
    const double tiles = round_up ? std::ceil(room) : std::floor(room);
    return cutsOf(source[1], edges - source[1], edges + tiles * tile);
}

}  // namespace

NineSliceImage::NineSliceImage(const Bitmap& bitmap, const Rect& grid)
    : grid_(grid), natural_size_(bitmap.width(), bitmap.height()) {
    const Ref<Texture> texture = Texture::fromBitmap(bitmap);
    const Cuts columns = {0, grid.left(), grid.right(), bitmap.width()};
    const Cuts rows = {0, grid.top(), grid.bottom(), bitmap.height()};
    for (int i = 0; i < kSlices * kSlices; ++i) {
        const Rect area = cell(columns, rows, i);
        // An edge of no width gives no piece, and `resize` skips the empty places.
        if (area.empty()) continue;
        pieces_[i] = make<Image>(texture->region(area));
        pieces_[i]->setPosition(area.topLeft());
        addChild(pieces_[i]);
    }
}

void NineSliceImage::resize(double width, double height) {
    // Starts from the natural size and grid, not the present ones, so repeated resizing adds up no
    // errors.
    const Cuts columns = stretchedCuts(grid_.left(), natural_size_.x - grid_.right(), std::max(width, 0.0));
    const Cuts rows = stretchedCuts(grid_.top(), natural_size_.y - grid_.bottom(), std::max(height, 0.0));
    for (int i = 0; i < kSlices * kSlices; ++i) {
        if (!pieces_[i]) continue;
        const Rect area = cell(columns, rows, i);
        pieces_[i]->setPosition(area.topLeft());
        pieces_[i]->resize(area.width, area.height);
    }
}

Ref<NineSliceImage> NineSlice::scale9Shape4Bitmap(const Bitmap& bitmap, const Rect& grid) {
    return make<NineSliceImage>(bitmap, grid);
}

Ref<Bitmap> NineSlice::scale9xShape4Bitmap(const Ref<Bitmap>& source, double width, double height,
                                           const Rect& grid, bool round_up) {
    const Rect whole = {0, 0, source->width(), source->height()};
    const Rect wanted = {0, 0, width > 0 ? width : whole.width, height > 0 ? height : whole.height};
    // With no edges to keep, the picture is stretched to the exact size instead of tiled.
    if (grid == whole) {
        // Gives back the source itself, not a copy, as does the empty grid below; changing the
        // result would then change the source.
        if (wanted == whole) return source;
        const Ref<Bitmap> stretched = make<Bitmap>(wanted.width, wanted.height, source->scale());
        stretched->drawStretched(*source, wanted);
        return stretched;
    }
    if (grid.empty()) {
        zunMixins::LOG("scale9xShape4Bitmap skip, bad input",
                       Value::list({whole.width, whole.height, grid.x, grid.y, grid.width, grid.height}));
        return source;
    }

    // Widens the middle to whole units, so that the parts meet without a fraction between them:
    // 10.4 to 20.6 becomes 10 to 21.
    const Cuts source_columns = {0, std::trunc(grid.left()), std::ceil(grid.right()), whole.width};
    const Cuts source_rows = {0, std::trunc(grid.top()), std::ceil(grid.bottom()), whole.height};
    const Cuts columns = tiledCuts(source_columns, wanted.width, round_up);
    const Cuts rows = tiledCuts(source_rows, wanted.height, round_up);
    const Ref<Bitmap> result = make<Bitmap>(columns.back(), rows.back(), source->scale());
    for (int i = 0; i < kSlices * kSlices; ++i) {
        const Rect area = cell(columns, rows, i);
        // Corners have the same size in source and result and are laid once; the parts between
        // them repeat.
        if (!area.empty()) result->tile(*source->copyArea(cell(source_columns, source_rows, i)), area);
    }
    return result;
}

}  // namespace apsis
