// A picture in main memory that can be drawn into before it becomes a texture. Pixels are premultiplied
// RGBA. Every size and position here is in logical pixels; `scale` says how many stored pixels make one.
#pragma once

#include <cstdint>
#include <span>

#include "base/geometry.h"
#include "base/pixels.h"
#include "base/ref.h"
#include "scene/shadow.h"

namespace apsis {

// Each straight (not premultiplied) channel becomes channel * multiplier + offset, held within 0..255.
struct ColorTransform {
    double red_multiplier = 1;
    double green_multiplier = 1;
    double blue_multiplier = 1;
    double alpha_multiplier = 1;
    double red_offset = 0;
    double green_offset = 0;
    double blue_offset = 0;
    double alpha_offset = 0;
};

class Bitmap : public RefCounted {
public:
    // No side grows beyond this many stored pixels, whatever size is asked for.
    static constexpr int kMaxSide = 4096;

    // A transparent bitmap.
    Bitmap(double width, double height, double scale = 1);
    explicit Bitmap(Pixels pixels, double scale = 1);

    double width() const { return width_; }
    double height() const { return height_; }
    double scale() const { return scale_; }
    const Pixels& pixels() const { return pixels_; }
    Pixels& pixels() { return pixels_; }
    // Straight 0xAARRGGBB of the stored pixel under the point; 0 outside.
    uint32_t colorAt(double x, double y) const;

    Ref<Bitmap> clone() const;
    // A copy of the area; transparent where it reaches outside.
    Ref<Bitmap> copyArea(const Rect& area) const;

    // All drawing blends over what is there. A smoothed picture that shrinks is averaged, so it does not
    // shimmer. `source` must be another bitmap.
    void draw(const Bitmap& source, const Matrix& transform, double alpha = 1, bool smoothing = true);
    void drawAt(const Bitmap& source, double x, double y, double alpha = 1);
    void drawStretched(const Bitmap& source, const Rect& area, double alpha = 1);
    // Repeats `source` over the area, starting at its top-left corner.
    void tile(const Bitmap& source, const Rect& area);

    // Antialiased shapes; colours are 0xRRGGBB.
    void fillRect(const Rect& area, uint32_t color, double alpha = 1);
    void fillPolygon(std::span<const Point> corners, uint32_t color, double alpha = 1);
    void fillCircle(Point centre, double radius, uint32_t color, double alpha = 1);
    void drawLine(Point from, Point to, double thickness, uint32_t color, double alpha = 1);
    void clear();

    void transformColors(const ColorTransform& transform);
    // Puts the shadow behind what is drawn. The bitmap does not grow, so leave a margin for it.
    void castShadow(const Shadow& shadow);

private:
    Pixels pixels_;
    double scale_;
    double width_;
    double height_;
};

}  // namespace apsis
