#include <gmock/gmock.h>

#include "platform/window.h"
#include "scene/render/batch_merger.h"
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
    // Hides what is drawn before it.
    bool opaque = false;
};

Layer layerOf(const std::vector<Box>& boxes, PixelSize size) {
    Layer layer;
    layer.width = size.width;
    layer.height = size.height;
    for (const Box& box : boxes) {
        const Rect& r = box.rect;
        const auto x = [](double value) { return static_cast<float>(value); };
        layer.addQuad(box.material) = {{{x(r.left()), x(r.top()), 0, 0, {}},
                                        {x(r.right()), x(r.top()), 0, 0, {}},
                                        {x(r.right()), x(r.bottom()), 0, 0, {}},
                                        {x(r.left()), x(r.bottom()), 0, 0, {}}}};
        if (box.opaque) layer.covers.push_back({r, layer.quadCount() - 1});
    }
    return layer;
}

std::uint64_t lookOf(const Material& material) {
    return static_cast<std::uint64_t>(material.blend) + 1;
}

class Damaging : public testing::Test {
protected:
    std::vector<Rect> update(const std::vector<Box>& boxes, std::uint64_t whole = 7,
                             PixelSize size = {400, 300}) {
        return damage_.update(layerOf(boxes, size), whole, lookOf);
    }

    // Every pixel of the rectangle lies in one of the areas.
    bool covers(const std::vector<Rect>& areas, const Rect& rect) {
        for (double y = rect.top(); y < rect.bottom(); ++y) {
            for (double x = rect.left(); x < rect.right(); ++x) {
                if (std::none_of(areas.begin(), areas.end(),
                                 [&](const Rect& area) { return area.contains(Point{x, y}); }))
                    return false;
            }
        }
        return true;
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
    for (std::size_t i = 1; i < before.size(); ++i)
        EXPECT_TRUE(covers(areas, before[i].rect) && covers(areas, after[i].rect)) << i;

    // Twice as many changes as there may be areas, each too far from the others to be drawn with them.
    const PixelSize large = {1200, 1200};
    std::vector<Box> apart{{kBackdrop}};
    std::vector<Box> moved{{kBackdrop}};
    for (int i = 0; i < 2 * Damage::kMostAreas; ++i) {
        const Rect dot(i * 70 % 1190, i * 70 % 1190, 4, 4);
        apart.push_back({dot});
        moved.push_back({dot.moved(1, 0)});
    }
    update(apart, 7, large);
    EXPECT_EQ(std::ssize(update(moved, 7, large)), Damage::kMostAreas);
}

TEST_F(Damaging, ThousandsOfScatteredChangesDrawnTogetherAreBoundedAreasThatCoverThemAll) {
    damage_.drawAreasTogether(true);
    // As many particles as an emitter may hold, each moving apart from the others, in an order in which
    // the comparison cannot follow them one by one.
    const PixelSize size = {1366, 768};
    const auto frame = [&](int shift) {
        std::vector<Box> boxes{{Rect(0, 0, size.width, size.height)}};
        for (int i = 0; i < 4096; ++i)
            boxes.push_back({Rect((i * 7919) % 1360 + shift * (i % 3), (i * 104729) % 762, 3, 3)});
        return boxes;
    };
    update(frame(0), 7, size);
    const std::vector<Rect> areas = update(frame(1), 7, size);
    EXPECT_LE(std::ssize(areas), Damage::kMostAreasTogether);
    ASSERT_FALSE(areas.empty());
    const std::vector<Box> before = frame(0), after = frame(1);
    for (std::size_t i = 1; i < before.size(); ++i) {
        if (i % 3 != 1) EXPECT_TRUE(covers(areas, before[i].rect) && covers(areas, after[i].rect)) << i;
    }

    // Small quads that move along a diagonal are an area each, though the box around where each was and
    // where it is holds pixels of neither.
    const auto diagonal = [&](int shift) {
        std::vector<Box> boxes{{Rect(0, 0, size.width, size.height)}};
        for (int i = 0; i < 400; ++i)
            boxes.push_back({Rect(i % 20 * 60 + shift, i / 20 * 36 + shift, 16, 16)});
        return boxes;
    };
    update(diagonal(0), 7, size);
    EXPECT_EQ(update(diagonal(4), 7, size).size(), 400u);

    // Fewer stay apart, however far from each other.
    update({{kBackdrop}, {kLeft}, {kRight}});
    EXPECT_THAT(
        update({{kBackdrop}, {kLeft.moved(0, 1)}, {kRight.moved(0, 1)}}),
        UnorderedElementsAreArray({kLeft.united(kLeft.moved(0, 1)), kRight.united(kRight.moved(0, 1))}));
}

TEST_F(Damaging, WhatChangesBeneathAnOpaqueQuadDamagesOnlyBesideItThoughTheBandsTouch) {
    const Material added{.blend = BlendMode::Add};
    const Rect behind(20, 20, 360, 260);
    const Rect panel(60, 60, 280, 180);
    // Touching the band to the left of the panel, and changing with it.
    const Rect beside(0, 100, 20, 10);
    for (const bool together : {false, true}) {
        damage_.drawAreasTogether(together);
        damage_.forget();
        update({{kBackdrop}, {behind}, {beside}, {panel, kPlain, true}});
        const std::vector<Rect> areas =
            update({{kBackdrop}, {behind, added}, {beside, added}, {panel, kPlain, true}});
        EXPECT_TRUE(covers(areas, Rect::fromEdges(20, 20, 380, 60)) &&
                    covers(areas, Rect::fromEdges(20, 240, 380, 280)) &&
                    covers(areas, Rect::fromEdges(20, 60, 60, 240)) &&
                    covers(areas, Rect::fromEdges(340, 60, 380, 240)) && covers(areas, beside))
            << together;
        double pixels = 0;
        for (const Rect& area : areas) {
            EXPECT_FALSE(area.intersects(panel)) << together;
            pixels += area.width * area.height;
        }
        // Marked together, each pixel once.
        if (together) EXPECT_EQ(pixels, 360 * 260 - 280 * 180 + 20 * 10);
    }
}

// Only the covers drawn after a quad hide it, however many others there are and wherever they lie.
TEST_F(Damaging, WhatChangesIsHiddenOnlyByCoversDrawnAfterIt) {
    const Material added{.blend = BlendMode::Add};
    const Rect beneath(40, 40, 200, 100);
    const Rect changing(100, 60, 100, 40);
    const Rect over(150, 50, 100, 60);
    const auto frame = [&](const Material& look) {
        std::vector<Box> boxes{{kBackdrop}, {beneath, kPlain, true}, {changing, look}};
        // Far from it, before the one that hides its right half.
        for (int i = 0; i < 8; ++i) boxes.push_back({Rect(10 + 45 * i, 250, 40, 40), kPlain, true});
        boxes.push_back({over, kPlain, true});
        return boxes;
    };
    update(frame(kPlain));
    const std::vector<Rect> areas = update(frame(added));
    EXPECT_TRUE(covers(areas, Rect::fromEdges(100, 60, 150, 100)));
    for (const Rect& area : areas) EXPECT_FALSE(area.intersects(over)) << area.x << ' ' << area.y;
}

// The merger draws the quads of one material together, and may so draw covers sooner than one that came
// before them: a text that moves over its plate is still drawn, as the plate is drawn before it.
TEST_F(Damaging, WhatMovesOverACoverThatTheMergerDrawsSoonerIsDamaged) {
    const Material text{.layer = 1};
    const Material other{.layer = 2};
    const Rect plate(100, 100, 200, 100);
    BatchMerger merger;
    const auto frame = [&](double x) {
        Layer layer = layerOf({{kBackdrop},
                               {Rect(10, 10, 10, 10), text},
                               {Rect(10, 250, 40, 40), other, true},
                               {Rect(60, 250, 40, 40), other, true},
                               {plate, kPlain, true},
                               {Rect(x, 140, 60, 20), text}},
                              {400, 300});
        merger.merge(layer);
        return damage_.update(layer, 7, lookOf);
    };
    frame(120);
    EXPECT_TRUE(covers(frame(126), Rect(120, 140, 66, 20)));
}

TEST_F(Damaging, ChangesNearEachOtherAreDrawnTogetherAndFarOnesApart) {
    update({{kBackdrop}, {kLeft}, {kLeft.moved(30, 0)}, {kRight}});
    const std::vector<Rect> areas =
        update({{kBackdrop}, {kLeft.moved(1, 0)}, {kLeft.moved(31, 0)}, {kRight.moved(1, 0)}});
    EXPECT_THAT(areas, UnorderedElementsAreArray({Rect(10, 10, 51, 20), kRight.united(kRight.moved(1, 0))}));
}

TEST_F(Damaging, WhenAllParticlesMoveWhatStaysBetweenThemIsNotDamaged) {
    const Rect still(300, 200, 60, 60);
    const Rect lower(150, 150, 40, 40);
    const Rect upper(170, 160, 40, 40);
    const auto frame = [&](double shift, bool swapped, double still_shift = 0) {
        std::vector<Box> boxes{{kBackdrop}};
        for (int i = 0; i < 100; ++i) boxes.push_back({Rect(i % 10 * 9 + shift, i / 10 * 9, 4, 4)});
        boxes.push_back({still.moved(still_shift, 0)});
        boxes.push_back({swapped ? upper : lower});
        boxes.push_back({swapped ? lower : upper});
        for (int i = 0; i < 100; ++i) boxes.push_back({Rect(i % 10 * 9 + shift, 200 + i / 10 * 9, 4, 4)});
        return boxes;
    };
    update(frame(0, false));
    std::vector<Rect> areas = update(frame(2, false));
    for (const Box& box : frame(0, false)) {
        const bool is_particle = box.rect.width == 4;
        if (is_particle) EXPECT_TRUE(covers(areas, box.rect) && covers(areas, box.rect.moved(2, 0)));
    }
    for (const Rect& area : areas) EXPECT_FALSE(area.intersects(still) || area.intersects(lower)) << area.x;

    // Quads that both frames draw, in another order.
    areas = update(frame(4, true));
    EXPECT_TRUE(covers(areas, lower.intersection(upper)));

    // Once the particles rest, a frame in which one quad moves damages only where it was and is.
    update(frame(6, true));
    update(frame(6, true));
    EXPECT_THAT(update(frame(6, true, 1)), ElementsAre(still.united(still.moved(1, 0))));
}

}  // namespace
}  // namespace apsis
