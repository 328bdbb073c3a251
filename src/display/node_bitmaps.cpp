// Composing bitmaps out of nodes, in main memory.
#include <cmath>

#include "base/number.h"
#include "display/stage_2d_util.h"

namespace apsis {

namespace {

// Draws the node's own picture before its children, so children cover it and later siblings cover
// earlier ones. On the way down each child's transform is applied before its parent's, and alphas
// multiply: 0.5 inside 0.5 is drawn at 0.25. The starting node's own transform, alpha and
// visibility are not looked at, since the caller passes the matrix and alpha to begin with.
void drawSubtree(Bitmap& canvas, const Node& node, const Matrix& to_canvas, double alpha) {
    if (const auto* image = dynamic_cast<const BitmapImage*>(&node)) {
        const Bitmap& picture = *image->bitmap;
        // Brings the bitmap to the size the node shows it at: a picture 50 wide on a node 100 wide
        // is scaled by 2.
        const Matrix stretch =
            Matrix::scaling(image->size().x / picture.width(), image->size().y / picture.height());
        canvas.draw(picture, stretch.then(to_canvas), alpha, image->smoothing());
    } else if (const auto* quad = dynamic_cast<const Quad*>(&node);
               quad && !dynamic_cast<const Image*>(&node)) {
        // Only plain quads get here. An Image that is not a BitmapImage adds nothing of its own,
        // though its children are still visited.
        const Point size = quad->size();
        // The corners go round the outline in order, so the polygon does not cross itself, and a
        // rotated quad keeps its shape.
        const Point corners[] = {to_canvas.apply(Point()), to_canvas.apply(Point(size.x, 0)),
                                 to_canvas.apply(size), to_canvas.apply(Point(0, size.y))};
        canvas.fillPolygon(corners, quad->color(), alpha);
    }
    for (const Ref<Node>& child : node.children()) {
        if (child->visible())
            drawSubtree(canvas, *child, child->transform().then(to_canvas), alpha * child->alpha());
    }
}

}  // namespace

Ref<Bitmap> zunStage2dUtil::renderToBitmapData(const Node& node, const Margins& margins) {
    const Rect box = node.localBounds();
    const Ref<Bitmap> canvas = make<Bitmap>(toInt(box.width + margins.left + margins.right),
                                            toInt(box.height + margins.top + margins.bottom));
    // Moves the box's top-left corner to the margins: with box.x at -20 and a left margin of 5 the
    // shift is 25, which puts the left edge at 5.
    drawSubtree(*canvas, node, Matrix::translation(margins.left - box.x, margins.top - box.y), 1);
    return canvas;
}

Ref<BitmapImage> zunStage2dUtil::renderToBitmap(const Node& node, const Margins& margins) {
    return make<BitmapImage>(renderToBitmapData(node, margins));
}

Ref<Bitmap> zunStage2dUtil::bitmapGetArea(const Bitmap& bitmap, const Rect& area) {
    return area.empty() ? nullptr : bitmap.copyArea(area);
}

void zunStage2dUtil::bitmapDrawInto(const Ref<Node>& target, const Ref<Bitmap>& bitmap, const Rect& area,
                                    const Matrix& transform) {
    if (!target || !bitmap || area.empty()) return;
    // The pattern is laid out in its own space, from a tile's corner, over all that the area can show of it.
    const Rect seen = transform.inverted().apply(Rect(0, 0, area.width, area.height));
    // Rounds down to a whole tile, also below zero: with tiles 32 wide and seen.x at -10 the
    // corner is at -32. The sheet then starts on a tile's edge and still covers the first visible
    // point.
    const Point corner = {std::floor(seen.x / bitmap->width()) * bitmap->width(),
                          std::floor(seen.y / bitmap->height()) * bitmap->height()};
    const Rect sheet_area = {0, 0, std::ceil(seen.right() - corner.x), std::ceil(seen.bottom() - corner.y)};
    const Ref<Bitmap> sheet = make<Bitmap>(sheet_area.width, sheet_area.height, bitmap->scale());
    sheet->tile(*bitmap, sheet_area);

    const Ref<Bitmap> fill = make<Bitmap>(area.width, area.height, bitmap->scale());
    // The sheet's own origin stands for the corner in pattern space, so it is moved there before
    // the transform applies. The fill has the area's size, which cuts off whatever the sheet has
    // beyond it.
    fill->draw(*sheet, Matrix::translation(corner.x, corner.y).then(transform));
    const Ref<BitmapImage> image = make<BitmapImage>(fill);
    image->setPosition(area.topLeft());
    target->addChild(image);
}

}  // namespace apsis
