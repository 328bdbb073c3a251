/*
 * Inserts boxes one at a time and checks where they land, that a box which does not fit is
 * refused, and that many random ones fill the bin without overlapping.
 */
#include "assets/max_rect_packer.h"

#include <gtest/gtest.h>

#include "base/geometry.h"
#include "base/random.h"

namespace apsis {
namespace {

using Box = MaxRectPacker::Box;

TEST(MaxRectPacker, OfTwoEqualFitsTakesTheOneBelow) {
    MaxRectPacker packer(2048, 2048);
    EXPECT_EQ(packer.quickInsert(104, 104), (Box{0, 0, 104, 104}));
    // Right of the first box and below it 2048 - 104 = 1944 are free, so both places leave 1890
    // over; the lower one wins.
    EXPECT_EQ(packer.quickInsert(54, 54), (Box{0, 104, 54, 54}));
    EXPECT_EQ(packer.quickInsert(34, 34), (Box{0, 158, 34, 34}));
}

TEST(MaxRectPacker, RefusesWhatDoesNotFitAndStaysUnchanged) {
    MaxRectPacker packer(64, 32);
    // Turned on its side it would fit, so boxes are not rotated.
    EXPECT_FALSE(packer.quickInsert(32, 33));
    EXPECT_EQ(packer.quickInsert(64, 32), (Box{0, 0, 64, 32}));
    EXPECT_TRUE(packer.freeRectangles().empty());
    EXPECT_FALSE(packer.quickInsert(1, 1));
}

TEST(MaxRectPacker, PacksRandomBoxesDenselyAndApart) {
    const Rect bin(0, 0, 512, 512);
    MaxRectPacker packer(512, 512);
    Random random(7);
    std::vector<Rect> placed;
    double area = 0;
    for (int i = 0; i < 600; ++i) {
        // Drawn in a statement of its own, because the order in which arguments are evaluated is
        // unspecified and the boxes would depend on the compiler.
        const int width = random.integer(4, 60);
        const auto box = packer.quickInsert(width, random.integer(4, 60));
        if (!box) continue;
        const Rect rect(box->x, box->y, box->width, box->height);
        ASSERT_TRUE(bin.contains(rect));
        for (const Rect& earlier : placed) ASSERT_FALSE(rect.intersects(earlier));
        placed.push_back(rect);
        area += rect.width * rect.height;
    }
    EXPECT_GT(area / (bin.width * bin.height), 0.9);
}

}  // namespace
}  // namespace apsis
