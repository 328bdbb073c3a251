/*
 * Draws onto small bitmaps and checks single pixels or the total covered area. Positions and sizes
 * are given in logical pixels, so the same expectations hold at different scales. redThenBlue is
 * the source image wherever left and right must be told apart, and inkedArea measures shapes whose
 * edges are too soft to check pixel by pixel.
 */
#include "scene/bitmap.h"

#include <gtest/gtest.h>

#include "base/number.h"

namespace apsis {
namespace {

constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;

Ref<Bitmap> redThenBlue(double scale = 1) {
    auto bitmap = make<Bitmap>(2, 1, scale);
    bitmap->fillRect({0, 0, 1, 1}, kRed);
    bitmap->fillRect({1, 0, 1, 1}, kBlue);
    return bitmap;
}

// Sums the alpha bytes, so a half-covered pixel counts as half, then divides by the pixels in a
// logical one: at scale 2, four opaque pixels make an area of 1.
double inkedArea(const Bitmap& bitmap) {
    double area = 0;
    for (size_t i = 3; i < bitmap.pixels().rgba.size(); i += 4) area += bitmap.pixels().rgba[i] / 255.0;
    return area / (bitmap.scale() * bitmap.scale());
}

TEST(Bitmap, TilesAndCopiesInLogicalPixels) {
    for (const double scale : {1, 2}) {
        const auto wall = make<Bitmap>(7, 2, scale);
        // Tiling starts at the area's left edge: red falls on columns 1, 3 and 5, blue on 2 and 4.
        // The copy from column 4 thus holds blue, red, the empty column 6 and one column past the
        // wall, which leaves an area of 2.
        wall->tile(*redThenBlue(scale), {1, 0, 5, 2});
        const auto copy = wall->copyArea({4, 1, 4, 1});
        EXPECT_EQ(wall->colorAt(0, 0), 0u);
        EXPECT_EQ(copy->colorAt(0, 0), kBlue);
        EXPECT_EQ(copy->colorAt(1, 0), kRed);
        EXPECT_EQ(inkedArea(*copy), 2);
    }
}

TEST(Bitmap, DrawsStretchedTurnedShrunkAndTranslucent) {
    const auto canvas = make<Bitmap>(20, 20);
    canvas->drawStretched(*redThenBlue(), {0, 0, 20, 5});
    EXPECT_EQ(canvas->colorAt(0, 0), kRed);
    EXPECT_EQ(canvas->colorAt(19, 4), kBlue);
    EXPECT_EQ(canvas->colorAt(19, 5), 0u);

    // The quarter turn sends (x, y) to (-y, x), so after the shift red covers (4, 10) and blue (4,
    // 11).
    canvas->draw(*redThenBlue(), Matrix::rotation(kPi / 2).then(Matrix::translation(5, 10)));
    EXPECT_EQ(canvas->colorAt(4, 11), kBlue);
    // Two pixels squeezed into one must be averaged, not picked from.
    canvas->drawStretched(*redThenBlue(), {10, 10, 1, 1});
    EXPECT_EQ(canvas->colorAt(10, 10), 0xFF800080u);
    // Red falls off the left edge, and blue at half strength lands on the red already at (0, 0).
    canvas->drawAt(*redThenBlue(), -1, 0, 0.5);
    EXPECT_EQ(canvas->colorAt(0, 0), 0xFF7F0080u);
}

TEST(Bitmap, ShapesCoverTheirArea) {
    const auto canvas = make<Bitmap>(40, 40, 1.5);
    canvas->fillCircle({20, 20}, 10, kWhite);
    EXPECT_NEAR(inkedArea(*canvas), kPi * 100, 1);
    canvas->clear();
    const Point triangle[] = {{0, 0}, {30, 0}, {0, 20}};
    canvas->fillPolygon(triangle, kWhite);
    EXPECT_NEAR(inkedArea(*canvas), 300, 1);
    canvas->clear();
    // The line is 18 across and 24 down, so 30 long, and 2 wide: 60. Caps reaching past the ends
    // would exceed the tolerance.
    canvas->drawLine({5, 5}, {23, 29}, 2, kWhite);
    EXPECT_NEAR(inkedArea(*canvas), 60, 1);
}

TEST(Bitmap, TransformsStraightColorsAndKeepsAlpha) {
    const auto dot = make<Bitmap>(2, 1);
    dot->fillRect({0, 0, 1, 1}, 0xFFFF00, 0.2);
    // The offsets apply to the colour before alpha is multiplied in: green 255 + 100 stops at 255,
    // and alpha stays at 0.2 * 255 = 0x33. The empty pixel must not gain colour from them.
    dot->transformColors({.red_multiplier = 0, .green_offset = 100, .blue_offset = 255});
    EXPECT_EQ(dot->colorAt(0, 0), 0x3300FFFFu);
    EXPECT_EQ(dot->colorAt(1, 0), 0u);
}

TEST(Bitmap, ShadowsLieBehindTheShape) {
    const auto square = make<Bitmap>(12, 12);
    square->fillRect({4, 4, 4, 4}, kRed);
    const auto glowing = square->clone();
    square->castShadow({.distance = 2, .angle = 90, .color = kBlue, .blur_x = 0, .blur_y = 0});
    EXPECT_EQ(square->colorAt(5, 7), kRed);
    EXPECT_EQ(square->colorAt(5, 9), kBlue);
    // The shadow is moved two rows down, so it adds 2 * 4 pixels to the square's 16.
    EXPECT_EQ(inkedArea(*square), 24);

    // A blur of 2 spreads one pixel past the edge, and the strength raises that faint rim to full
    // blue.
    glowing->castShadow({.color = kBlue, .blur_x = 2, .blur_y = 2, .strength = 7});
    EXPECT_EQ(glowing->colorAt(3, 5), kBlue);
    EXPECT_EQ(glowing->colorAt(5, 8), kBlue);
    EXPECT_EQ(glowing->colorAt(2, 5), 0u);
}

TEST(Bitmap, AbsurdNumbersAreHarmless) {
    EXPECT_EQ(make<Bitmap>(1e12, kNaN)->pixels().width, Bitmap::kMaxSide);
    const auto canvas = make<Bitmap>(4, 4);
    // Most of these calls pass by merely returning; only the copy's width is compared.
    for (const double number : {kNaN, kInfinity, -1e300, 1e300}) {
        canvas->drawAt(*redThenBlue(), number, 0);
        canvas->draw(*redThenBlue(), Matrix::scaling(number, number));
        canvas->tile(*redThenBlue(), {number, 0, -number, 4});
        canvas->fillRect({0, number, 4, number}, kRed);
        canvas->castShadow({.distance = number, .blur_x = number});
        EXPECT_EQ(canvas->copyArea({number, number, 2, 2})->width(), 2);
    }
}

}  // namespace
}  // namespace apsis
