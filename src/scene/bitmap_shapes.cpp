/*
 * Paints filled shapes with soft edges into a bitmap's pixels. A shape hands `paint` an area and a
 * function telling how much of a pixel it covers; `paint` cuts the area to the bitmap and blends.
 * Rectangles and circles get that share by formula, polygons gather it row by row from sample
 * lines, and a line is a thin polygon. Coordinates are multiplied by `scale_` once, so `drawLine`
 * leaves that to `fillPolygon`.
 */
#include <cmath>
#include <vector>

#include "scene/bitmap.h"
#include "scene/pixel_blend.h"

namespace apsis {
namespace {

constexpr int kScanlinesPerPixel = 8;

// Adds to each pixel of a row the share of the scanline `y` that is inside the polygon (even-odd rule).
void coverScanline(std::span<const Point> corners, double y, std::vector<double>& coverage) {
    std::vector<double> crossings;
    Point previous = corners.back();
    for (const Point& corner : corners) {
        // An end exactly on the line counts as above it, so a corner that the outline passes
        // through gives one crossing, not two, and crossings come in pairs. Level edges never
        // qualify, which keeps the division below from dividing by zero.
        if ((previous.y <= y) != (corner.y <= y)) {
            crossings.push_back(corner.x +
                                (y - corner.y) * (previous.x - corner.x) / (previous.y - corner.y));
        }
        previous = corner;
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const PixelSpan span(crossings[i], crossings[i + 1], static_cast<int>(coverage.size()));
        for (int x = span.begin; x < span.end; ++x) {
            coverage[x] += pixelOverlap(x, crossings[i], crossings[i + 1]) / kScanlinesPerPixel;
        }
    }
}

// Blends the colour over the pixels of `area`, each by its `coverage(x, y)`.
template <class Coverage>
void paint(Pixels& pixels, const Rect& area, uint32_t color, double alpha, Coverage coverage) {
    const Rgba ink = opaque(color);
    const PixelSpan columns(area.x, area.right(), pixels.width);
    const PixelSpan rows(area.y, area.bottom(), pixels.height);
    for (int y = rows.begin; y < rows.end; ++y) {
        for (int x = columns.begin; x < columns.end; ++x) {
            // The ink is opaque, so alpha and coverage go into one weight: 255 * 0.5 * 0.5 = 63.75
            // for a half covered pixel at alpha 0.5.
            blendOver(pixels.at(x, y), ink.data(), toByte(255 * alpha * coverage(x, y)));
        }
    }
}

}  // namespace

void Bitmap::fillRect(const Rect& area, uint32_t color, double alpha) {
    const Rect box{area.x * scale_, area.y * scale_, area.width * scale_, area.height * scale_};
    paint(pixels_, box, color, alpha, [&](int x, int y) {
        return pixelOverlap(x, box.x, box.right()) * pixelOverlap(y, box.y, box.bottom());
    });
}

void Bitmap::fillCircle(Point centre, double radius, uint32_t color, double alpha) {
    const Point middle{centre.x * scale_, centre.y * scale_};
    const double reach = radius * scale_;
    paint(pixels_, {middle.x - reach, middle.y - reach, 2 * reach, 2 * reach}, color, alpha,
          [&](int x, int y) {
              // With a reach of 10, a pixel centre 10 away gets 0.5 and one 9.5 away or nearer
              // gets 1.
              return std::min(reach + 0.5 - std::hypot(x + 0.5 - middle.x, y + 0.5 - middle.y), 1.0);
          });
}

void Bitmap::fillPolygon(std::span<const Point> corners, uint32_t color, double alpha) {
    std::vector<Point> scaled;
    double top = pixels_.height;
    double bottom = 0;
    for (const Point& corner : corners) {
        // A NaN or infinite corner drops the whole shape before a pixel changes.
        if (!std::isfinite(corner.x + corner.y)) return;
        scaled.push_back({corner.x * scale_, corner.y * scale_});
        top = std::min(top, scaled.back().y);
        bottom = std::max(bottom, scaled.back().y);
    }
    const PixelSpan rows(top, bottom, pixels_.height);
    for (int y = rows.begin; y < rows.end; ++y) {
        std::vector<double> coverage(pixels_.width);
        for (int line = 0; line < kScanlinesPerPixel; ++line) {
            // Samples the middles of the eighths, from 1/16 to 15/16 below the row's top.
            coverScanline(scaled, y + (line + 0.5) / kScanlinesPerPixel, coverage);
        }
        paint(pixels_, {0, double(y), double(pixels_.width), 1}, color, alpha,
              [&](int x, int) { return coverage[x]; });
    }
}

void Bitmap::drawLine(Point from, Point to, double thickness, uint32_t color, double alpha) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    // Equal ends give no direction to widen along; this form of the test also stops NaN.
    if (!(length > 0)) return;
    // Half the thickness, at right angles to the line: (0, 0) to (10, 0) at thickness 2 gives (0,
    // 1), so the corners lie at y 1 and -1.
    const double dx = (from.y - to.y) * thickness / 2 / length;
    const double dy = (to.x - from.x) * thickness / 2 / length;
    const Point corners[] = {{from.x + dx, from.y + dy},
                             {to.x + dx, to.y + dy},
                             {to.x - dx, to.y - dy},
                             {from.x - dx, from.y - dy}};
    fillPolygon(corners, color, alpha);
}

}  // namespace apsis
