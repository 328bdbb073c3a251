/*
 * Runs AabbIndex beside a plain scan over its own leaves, which serves as the reference for what a
 * query must return.
 */
#include "scene/aabb_index.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace apsis {
namespace {

TEST(AabbIndex, AgreesWithAFullSearchThroughInsertsAndRemovals) {
    constexpr double kMargin = 10;
    std::mt19937 random(1);
    const auto anyBox = [&] {
        return Rect(random() % 900, random() % 900, 1 + random() % 60, 1 + random() % 60);
    };
    AabbIndex<Rect> index(kMargin);
    std::vector<Rect*> found;
    for (int round = 0; round < 600; ++round) {
        const Rect box = anyBox();
        index.insert(box, box);
        if (round % 3 == 0)
            index.remove(std::next(index.leaves().begin(), random() % index.leaves().size())->first);

        // Boxes and margin are whole numbers, so the half-pixel shift means edges never merely
        // touch, and the result cannot hinge on whether touching counts as intersecting.
        const Rect area = anyBox().moved(0.5, 0.5);
        std::set<const Rect*> expected;
        for (const auto& [id, leaf] : index.leaves()) {
            if (leaf.inflated(kMargin, kMargin).intersects(area)) expected.insert(&leaf);
        }
        index.query(area, found);
        ASSERT_EQ(std::set<const Rect*>(found.begin(), found.end()), expected) << round;
    }
    // Rounds 0, 3, 6 and so on up to 597 remove one box each: 600 - 200 = 400.
    EXPECT_EQ(index.leaves().size(), 400u);
}

}  // namespace
}  // namespace apsis
