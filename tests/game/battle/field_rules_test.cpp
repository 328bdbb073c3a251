/*
 * Checks battle field rules on plain values: which points a block covers, when the queued changes
 * of a turn come due, how a layout loads, saves and makes room, and what the editor keys do to a
 * block. The queue tests receive a turn's items with a time, take what is due at later times and
 * read the step or the share that is left. Those times are passed in as numbers, so no clock has
 * to run. Layouts and edited blocks are compared as JSON text, so the order of keys and the
 * cutting of decimals count as well.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/number.h"
#include "game/battle/editor/block_keys.h"
#include "game/battle/screen/change_queue.h"

namespace apsis {
namespace {

TEST(BlockShapes, EdgesBelongToCirclesAndTurnedSquaresOnly) {
    struct Case {
        const char* mat;
        double angle;
        Point point;
        bool inside;
    };
    // The size is 10. For the circle (8, 8) is 11.3 away and outside, while (10, 0) on its edge is
    // inside. The upright square excludes that edge point. Turned by 45 degrees, its corner
    // reaches 14.14 along the x axis, but its side passes 10 from the centre, so (9, 9) at 12.7 is
    // outside. An unknown material covers nothing.
    const Case cases[] = {
        {"trava1_block", 0, {10, 0}, true},       {"trava1_block", 0, {8, 8}, false},
        {"metal1_block", 0, {9.9, 9.9}, true},    {"metal1_block", 0, {10, 0}, false},
        {"metal1_block", kPi / 4, {14, 0}, true}, {"metal1_block", kPi / 4, {9, 9}, false},
        {"no such block", 0, {9, 9}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldCoordinates::mathCheckPointInShape(c.point.x, c.point.y,
                                                          BlockShape({0, 0, 10, c.angle}, c.mat)),
                  c.inside)
            << c.mat << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST(ChangeQueue, HoldsATurnUntilItsEndAndTimesItFromThen) {
    ChangeQueue queue;
    const auto receive = [&](const char* json, int now) {
        return queue.receive(parseJson(json).items(), now, 1);
    };
    // No "simres" has come yet, so the turn is incomplete: its replacement is not handed out and
    // nothing falls due, however late it is.
    EXPECT_TRUE(
        receive(
            R"([{"id": "first"}, {"replace_id": "a", "replace_with": "b"}, {"tick": 0}, {"tick": 50, "tick2": 70}])",
            0)
            .empty());
    EXPECT_FALSE(queue.takeDue(1000));

    // The end arrives at 1000, which becomes the zero point for the marks received earlier too:
    // the mark 50 is due at 1050.
    const auto replacements = receive(R"([{"id": "second"}, {"tick": 1e15}, {"simres": 0}])", 1000);
    ASSERT_EQ(replacements.size(), 1u);
    EXPECT_EQ(replacements[0].replace_with, "b");

    EXPECT_EQ((*queue.takeDue(1000))["id"].text(), "first");
    // The mark 0 gives no step, so the 50 after it does.
    EXPECT_EQ(queue.stepMs(), 50);
    EXPECT_FALSE(queue.takeDue(1049));
    // The item after a mark carries that mark's "tick2" as simreal_ms.
    EXPECT_EQ((*queue.takeDue(1050))["simreal_ms"].toInt(), 70);
    // The mark 1e15 is cut, so that the turn ends 60 seconds after its start at the latest.
    EXPECT_TRUE(ChangeQueue::isTurnEnd(queue.takeDue(1000 + 60'000).value()))
        << "an absurd mark must not stall the battle";
    EXPECT_TRUE(queue.empty());
}

TEST(ChangeQueue, WhatIsLeftCountsTheMarksUntilTheyReachTheHead) {
    ChangeQueue queue;
    queue.receive(
        parseJson(R"([{"id": "A"}, {"tick": 100}, {"id": "B"}, {"tick": 200}, {"id": "C"}, {"simres": 0}])")
            .items(),
        0, 1);
    struct Case {
        std::int64_t now_ms;
        const char* id;
        double left;
    };
    // Six items arrive, two of them marks. Taking A leaves five; taking B also uses up the mark
    // before it and leaves three; C leaves the turn end alone. The last row has no id because it
    // is that turn end.
    const Case cases[] = {{0, "A", 5.0 / 6}, {100, "B", 3.0 / 6}, {200, "C", 1.0 / 6}, {200, nullptr, 0}};
    for (const Case& c : cases) {
        // One millisecond early nothing may be handed out, or the next call would get the wrong
        // item.
        EXPECT_FALSE(queue.takeDue(c.now_ms - 1)) << c.now_ms;
        const std::optional<Value> item = queue.takeDue(c.now_ms);
        ASSERT_TRUE(item) << c.now_ms;
        EXPECT_EQ((*item)["id"].textOr(), c.id ? c.id : "");
        EXPECT_DOUBLE_EQ(queue.fractionLeft(), c.left) << c.now_ms;
    }
    EXPECT_TRUE(queue.empty());
}

// The step is the first mark's since the last turn end, so a turn timed together with an earlier one has
// none.
TEST(ChangeQueue, TheStepHoldsUntilTheTurnEndHasBeenReplayed) {
    ChangeQueue queue;
    // The last argument scales the marks: 40 times 2 makes X due at 80, and 90 makes Y due at 180.
    // Both turns come in one call and share the zero point.
    queue.receive(
        parseJson(R"([{"tick": 40}, {"id": "X"}, {"simres": 0}, {"tick": 90}, {"id": "Y"}, {"simres": 0}])")
            .items(),
        0, 2);
    EXPECT_EQ((*queue.takeDue(80))["id"].text(), "X");
    EXPECT_EQ(queue.stepMs(), 80);
    EXPECT_TRUE(ChangeQueue::isTurnEnd(queue.takeDue(80).value()));
    // Drops the step of 80. The second turn has no mark of its own after this, so its step reads
    // 0.
    queue.endTurn();
    EXPECT_FALSE(queue.takeDue(179));
    EXPECT_EQ((*queue.takeDue(180))["id"].text(), "Y");
    EXPECT_EQ(queue.stepMs(), 0);
}

TEST(FieldLayout, SavesLayerByLayerAndThenTheGroupsByX) {
    FieldLayout layout;
    ASSERT_EQ(
        layout.load(
            R"([{"id": 7, "mat": "capsule", "x": 90.9, "y": 5}, {"id": "3", "mat": "capsule", "x": -4.7, "y": 50, "ang": 1},
        {"id": "a", "mat": "metal1_block", "x": 1, "y": 2, "rad": 4.3567, "l": 2, "r_x": -1, "r_y": 0},
        {"id": "m", "mat": "modif_hide", "x": 500, "y": 0}, {"id": "b", "mat": "ice1_block", "x": 30, "y": 0},
        {"id": "d", "mat": "dc_decor1", "x": 60, "y": 0, "ang": 0.5}])",
            0),
        0);
    const std::string saved = layout.save();
    // Layer -1 comes first, then the block without a layer, then layer 2, and the groups follow
    // with the capsules sorted by x. Coordinates are cut toward zero, so 90.9 becomes 90 and -4.7
    // becomes -4; the radius keeps three decimals. A missing radius is filled in per material, and
    // the angle of a capsule and a zero r_y are dropped.
    EXPECT_EQ(saved, R"([{"id":"d","mat":"dc_decor1","x":60,"y":0,"rad":1,"ang":0.5,"l":-1},
{"id":"b","mat":"ice1_block","x":30,"y":0,"rad":25},
{"id":"a","mat":"metal1_block","x":1,"y":2,"rad":4.356,"l":2,"r_x":-1},
{"id":"m","mat":"modif_hide","x":500,"y":0,"rad":50},
{"id":"3","mat":"capsule","x":-4,"y":50,"rad":17},
{"id":"7","mat":"capsule","x":90,"y":5,"rad":17}])");

    // Saved text has to load without bad elements and save to the same text again.
    EXPECT_EQ(layout.load(saved, 0), 0);
    EXPECT_EQ(layout.save(), saved);
    // A new id lies above the greatest numeric one in use, and ids such as "a" do not disturb
    // this.
    EXPECT_GT(Value(layout.addNew({.mat = "ice1_block"})->id).toInt(), 7);
}

TEST(FieldLayout, CountsBadElementsAndSurvivesTextThatIsNoList) {
    FieldLayout layout;
    // The first element alone is good. The others repeat an id, lack an id or a material, name an
    // unknown material, ask for layer 3, or are no object.
    EXPECT_EQ(layout.load(
                  R"([{"id": 1, "mat": "capsule"}, {"id": 1, "mat": "capsule"}, {"mat": "capsule"}, {"id": 2},
                              {"id": 3, "mat": "trava6_block"}, {"id": 4, "mat": "ice1_block", "l": 3}, 5])",
                  0),
              6);
    // Text that is no list counts as one bad element and leaves the block loaded before in place.
    for (const char* stray : {"{}", "int main() {", "[{]"}) EXPECT_EQ(layout.load(stray, 0), 1) << stray;
    EXPECT_EQ(layout.blocks().size(), 1u);
}

TEST(FieldLayout, PushesASpawnPointOutOfWhatItTouches) {
    FieldLayout layout;
    layout.load(
        R"([{"id": 1, "mat": "trava1_block", "x": 100, "y": 100}, {"id": 2, "mat": "wind_block", "x": 130, "y": 130},
                    {"id": 3, "mat": "capsule", "x": 300, "y": 100}])",
        0);
    const EditorBlock capsule = layout.blocks().back();
    // The point lies 10 from the circle's centre, inside its radius of 25. That is reported as an
    // overlap, but the point is not moved.
    Point inside = {110, 100};
    EXPECT_TRUE(layout.isAnyoverlapFor(capsule, inside));
    EXPECT_EQ(inside, Point(110, 100));

    // At distance 30 the capsule only touches the circle, as 25 + 17 = 42, and is pushed straight
    // out to 42. Asking again must find no overlap despite rounding. Near 45 degrees the result
    // lies almost on the wind block, which therefore does not count as an obstacle.
    for (int degrees = 0; degrees < 360; degrees += 7) {
        Point near = Point(100, 100) + Point::polar(30, degrees * kPi / 180);
        EXPECT_TRUE(layout.isAnyoverlapFor(capsule, near));
        EXPECT_NEAR(distance(near, {100, 100}), 25 + 17, 1e-6);
        EXPECT_FALSE(layout.isAnyoverlapFor(capsule, near)) << degrees;
    }

    Point touching = Point(100, 100) + Point::polar(30, 1);
    // The result has the opposite sense to isAnyoverlapFor: true means that the point is clear
    // now, false that it lies too deep to be pushed.
    EXPECT_TRUE(layout.pushClear(capsule, touching));
    EXPECT_NEAR(distance(touching, {100, 100}), 25 + 17, 1e-6);
    EXPECT_FALSE(layout.pushClear(capsule, inside));
}

TEST(BlockKeys, ChangeWhatTheMaterialAllows) {
    struct Case {
        const char* mat;
        KeyInput key;
        const char* expected;
    };
    // The expected text reaches to the closing brace, so a key that must not appear, such as "ang"
    // on a capsule, would make the case fail.
    const Case cases[] = {
        {"metal1_block", {Key::kA}, R"("x":-10,"y":0,"rad":7})"},
        {"metal1_block", {Key::kUp, {.control = true, .shift = true}}, R"("x":0,"y":1,"rad":7})"},
        {"metal1_block", {Key::kDigit1}, R"("rad":6})"},
        {"metal1_block", {Key::kDigit0}, R"("rad":60})"},
        {"metal1_block", {Key::kDigit3, {.shift = true}}, R"("rad":7,"frc":30})"},
        {"metal1_block", {Key::kEqual}, R"("rad":7,"r_x":-1})"},
        {"metal1_block", {Key::kE}, R"("ang":-0.17453292519943295})"},
        {"capsule", {Key::kQ}, R"("rad":7})"},
        {"capsule", {Key::kDigit0}, R"("rad":7})"},
    };
    for (const Case& c : cases) {
        EditorBlock block = {.mat = c.mat, .place = {0, 0, 7}};
        applyBlockKey(block, c.key);
        EXPECT_TRUE(toJson(block.toValue()).ends_with(c.expected)) << block.toValue();
    }
}

}  // namespace
}  // namespace apsis
