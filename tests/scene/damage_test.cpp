#include <gmock/gmock.h>

#include "scene/render/damage.h"

namespace apsis {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

constexpr Material kPlain = {};

// A frame of coloured rectangles, in drawing order.
struct Box {
    Rect rect;
    Material material = kPlain;
};

Layer layerOf(const std::vector<Box>& boxes) {
    Layer layer;
    layer.width = 400;
    layer.height = 300;
    for (const Box& box : boxes) {
        const Rect& r = box.rect;
        const auto x = [](double value) { return static_cast<float>(value); };
        layer.addQuad(box.material) = {{{x(r.left()), x(r.top()), 0, 0, {}},
                                        {x(r.right()), x(r.top()), 0, 0, {}},
                                        {x(r.right()), x(r.bottom()), 0, 0, {}},
                                        {x(r.left()), x(r.bottom()), 0, 0, {}}}};
    }
    return layer;
}

std::uint64_t lookOf(const Material& material) {
    return static_cast<std::uint64_t>(material.blend) + 1;
}

class Damaging : public testing::Test {
protected:
    std::vector<Rect> update(const std::vector<Box>& boxes, std::uint64_t whole = 7) {
        return damage_.update(layerOf(boxes), whole, lookOf);
    }

    Damage damage_;
};

const Rect kBackdrop(0, 0, 400, 300);
const Rect kLeft(10, 10, 20, 20);
const Rect kRight(300, 200, 30, 40);

TEST_F(Damaging, TheFirstFrameAndAChangeOfTheWholeDamageEverything) {
    EXPECT_THAT(update({{kLeft}}), ElementsAre(kBackdrop));
    EXPECT_THAT(update({{kLeft}}), IsEmpty());
    EXPECT_THAT(update({{kLeft}}, 8), ElementsAre(kBackdrop));
    damage_.forget();
    EXPECT_THAT(update({{kLeft}}, 8), ElementsAre(kBackdrop));
}

TEST_F(Damaging, WhatChangesDamagesWhereItWasAndWhereItIsAlone) {
    update({{kBackdrop}, {kLeft}, {kRight}});
    const Rect moved = kLeft.moved(5, 0);
    const Material added{.blend = BlendMode::Add};
    const std::pair<std::vector<Box>, std::vector<Rect>> cases[] = {
        // Moved: the old place and the new one touch, so they are one area.
        {{{kBackdrop}, {moved}, {kRight}}, {kLeft.united(moved)}},
        // Back where it was.
        {{{kBackdrop}, {kLeft}, {kRight}}, {kLeft.united(moved)}},
        // Another look.
        {{{kBackdrop}, {kLeft, added}, {kRight}}, {kLeft}},
        {{{kBackdrop}, {kLeft}, {kRight}}, {kLeft}},
        // Added between others, and removed again.
        {{{kBackdrop}, {kLeft}, {Rect(100, 100, 10, 10)}, {kRight}}, {Rect(100, 100, 10, 10)}},
        {{{kBackdrop}, {kLeft}, {kRight}}, {Rect(100, 100, 10, 10)}},
        // Far apart changes stay apart.
        {{{kBackdrop}, {moved}, {kRight.moved(0, 10)}},
         {kLeft.united(moved), kRight.united(kRight.moved(0, 10))}},
        {{{kBackdrop}, {kLeft}, {kRight}}, {kLeft.united(moved), kRight.united(kRight.moved(0, 10))}},
    };
    for (int i = 0; i < std::ssize(cases); ++i)
        EXPECT_THAT(update(cases[i].first), UnorderedElementsAreArray(cases[i].second)) << i;
}

TEST_F(Damaging, OverlappingQuadsThatChangeOrderDamageWhereTheyOverlap) {
    const Rect lower(50, 50, 40, 40);
    const Rect upper(70, 60, 40, 40);
    update({{kBackdrop}, {lower}, {upper}});
    const std::vector<Rect> areas = update({{kBackdrop}, {upper}, {lower}});
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].contains(lower.intersection(upper)));
}

TEST_F(Damaging, ManyChangesAreFewAreasThatCoverThemAll) {
    std::vector<Box> before{{kBackdrop}};
    std::vector<Box> after{{kBackdrop}};
    // Many more than the comparison follows one by one, and scattered.
    for (int i = 0; i < 300; ++i) {
        const Rect dot((i * 37) % 390, (i * 53) % 290, 4, 4);
        before.push_back({dot});
        after.push_back({dot.moved(2, 2)});
    }
    update(before);
    const std::vector<Rect> areas = update(after);
    EXPECT_LE(std::ssize(areas), Damage::kMostAreas);
    for (std::size_t i = 1; i < before.size(); ++i) {
        const auto covers = [&](const Rect& rect) {
            return std::any_of(areas.begin(), areas.end(),
                               [&](const Rect& area) { return area.contains(rect); });
        };
        EXPECT_TRUE(covers(before[i].rect) && covers(after[i].rect)) << i;
    }

    // Twice as many changes as there may be areas, each far from the others.
    std::vector<Box> apart{{kBackdrop}};
    std::vector<Box> moved{{kBackdrop}};
    for (int i = 0; i < 2 * Damage::kMostAreas; ++i) {
        const Rect dot(10 + i % 8 * 48, 10 + i / 8 * 100, 4, 4);
        apart.push_back({dot});
        moved.push_back({dot.moved(1, 0)});
    }
    update(apart);
    EXPECT_EQ(std::ssize(update(moved)), Damage::kMostAreas);
}

}  // namespace
}  // namespace apsis
