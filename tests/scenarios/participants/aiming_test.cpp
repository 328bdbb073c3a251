/*
 * Stages a battle and follows the aim from pointer and key events to the moves that the server
 * receives. Pointer offsets are measured from the player's capsule with y growing downward, while
 * the aim's angle grows counterclockwise, so a pointer straight above means a quarter turn. The
 * wheel turns toward its goal over time, which is why most checks wait first. Pointer and keys
 * steer the same aim, and the latest input decides. Each test has a battle of its own, so no aim
 * or move carries over.
 */
#include <gtest/gtest.h>

#include "core/i18n.h"
#include "support/staged_battle.h"

namespace apsis {
namespace {

constexpr double kDegree = kPi / 180;

TEST(Aiming, ThePathPassesThroughThePointerAndAClickFiresOnce) {
    StagedBattle battle;
    AimControl& aim = battle.me().aim();
    battle.pointAt({5, -5});
    // So close to the capsule, the pointer's direction does not count: the aim is straight up and
    // not at 45 degrees, with the force at its lowest, 0.4. At 150 pixels the force is about 0.7.
    EXPECT_NEAR(aim.rot(), kPi / 2, 0.002);
    EXPECT_DOUBLE_EQ(aim.force(), 0.4);
    battle.pointAt({0, -150});
    EXPECT_NEAR(aim.force(), 0.7, 0.01);
    EXPECT_FALSE(battle.game.sees(byPicture("turn_target")));

    // Within a quarter of a second the aim has all but arrived.
    const Point target = battle.bot().localToGlobal();
    battle.game.moveTo(target);
    battle.game.wait(250);
    const double early = aim.rot();
    battle.game.wait(500);
    // The angle after a quarter of a second is compared with the one after the aim has settled, so
    // the test needs no exact angle for the target.
    EXPECT_NEAR(early, aim.rot(), 0.01);
    EXPECT_TRUE(battle.me().preview().isLastPathTargeted2Enemy());
    const UISprite& field = *battle.screen().fg_field;
    // The ring may lie deep inside other nodes. Drawing order can be compared only between
    // children of one parent, so the loop climbs to the ancestor that is a direct child of the
    // field.
    const Node* ring = battle.game.find(byPicture("turn_target")).get();
    while (ring && ring->parent() != &field) ring = ring->parent();
    ASSERT_TRUE(ring);
    EXPECT_LT(field.childIndex(ring), field.childIndex(&battle.bot()))
        << "the target's name label is drawn over the ring";

    // The second click comes in the same turn with the same aim and must not send another move.
    battle.game.tapAt(target);
    battle.game.tapAt(target);
    battle.game.wait(500);
    ASSERT_EQ(battle.moves().size(), 1u);
    EXPECT_DOUBLE_EQ(battle.moves()[0]["phys_rot"].toNumber(), aim.rot());
    EXPECT_EQ(battle.moves()[0]["phys_force"], Value(1));
}

TEST(Aiming, APointerBelowTheLeftHorizonAimsLeft) {
    StagedBattle battle;
    battle.pointAt({-40, 15});
    // The angle runs on past half a turn, to about 3.50, instead of jumping to the equal angle
    // -2.78. Code that compares angles can rely on this between left and lower left.
    EXPECT_NEAR(battle.me().aim().rot(), kPi + std::atan2(15, 40), 0.03);
    // When the capsule aims left its picture is mirrored, or it would be upside down.
    EXPECT_LT(battle.me().look().player_bg_img->scaleY(), 0);
}

TEST(Aiming, DraggingTheFieldDoesNotFire) {
    StagedBattle battle;
    // Press and release lie 100 pixels apart, which makes this a drag and not a click.
    battle.game.drag({700, 300}, {600, 300});
    battle.game.wait(500);
    EXPECT_TRUE(battle.moves().empty());
}

TEST(Aiming, KeysHoldTheAimUntilThePointerMovesAgain) {
    StagedBattle battle;
    AimControl& aim = battle.me().aim();
    battle.pointAt({0, -150});
    const double force = aim.force();
    battle.game.pressKey(Key::kRight);
    battle.game.pressKey(Key::kD);
    battle.game.pressKey(Key::kLeft, {.shift = true});
    battle.game.pressKey(Key::kUp);
    battle.game.wait(1000);
    // From 90 degrees, Right and D take off ten each and Left with shift gives two back, which
    // makes 72. Up adds 0.1 to the force. The pointer has not moved, so it does not pull the aim
    // back during the wait.
    EXPECT_NEAR(aim.rot(), 72 * kDegree, 0.002);
    EXPECT_NEAR(aim.force(), force + 0.1, 1e-9);

    // More presses than the range allows: 72 - 140 degrees would be -68, and the force would fall
    // from 0.8 below zero. Both stop at their limits, about -45 degrees and 0.4.
    for (int press = 0; press < 14; ++press) {
        battle.game.pressKey(Key::kRight);
        battle.game.pressKey(Key::kS);
    }
    EXPECT_DOUBLE_EQ(aim.rot(), -0.785375);
    EXPECT_DOUBLE_EQ(aim.force(), 0.4);

    battle.pointAt({0, -300});
    EXPECT_NEAR(aim.rot(), kPi / 2, 0.01);

    // Unlike a click, the space bar sends a corrected move.
    battle.game.pressKey(Key::kSpace);
    // One step left of straight up gives the 100 degrees expected in the second move.
    battle.game.pressKey(Key::kLeft);
    battle.game.pressKey(Key::kSpace);
    battle.game.wait(500);
    ASSERT_EQ(battle.moves().size(), 2u);
    EXPECT_NEAR(battle.moves()[1]["phys_rot"].toNumber(), 100 * kDegree, 0.01);
}

// The keys' aim is not what a click fires: the press takes the wheel back to the pointer, and the release
// fires what it has aimed.
TEST(Aiming, AClickAfterTheKeysFiresTowardThePointer) {
    StagedBattle battle;
    AimControl& aim = battle.me().aim();
    const Point pointer(0, -150);
    battle.pointAt(pointer);
    for (int press = 0; press < 3; ++press) battle.game.pressKey(Key::kRight);
    battle.game.wait(500);
    const double keys_aim = aim.rot();
    ASSERT_NEAR(keys_aim, 60 * kDegree, 0.002);

    // The click lands exactly where the pointer already was, so it is the press and not a new
    // position that turns the aim back from 60 degrees.
    battle.game.tapAt(battle.me().localToGlobal() + pointer);
    battle.game.wait(500);
    ASSERT_EQ(battle.moves().size(), 1u);
    const double fired = battle.moves()[0]["phys_rot"].toNumber();
    // The release follows the press at once, so the wheel may still be on its way. Any angle
    // clearly past the keys' 60 degrees and not beyond the pointer's 90 will do.
    EXPECT_GT(fired, keys_aim + 5 * kDegree) << "the click fired the keys' aim";
    EXPECT_LE(fired, kPi / 2 + 0.002);
}

// The wheel keeps the offset that the pointer's last event gave, from wherever the capsule now stands.
TEST(Aiming, ANewTurnAimsByThePointersLastOffset) {
    StagedBattle battle;
    AimControl& aim = battle.me().aim();
    battle.pointAt({90, -150});
    const double first = aim.rot();
    const Point before = battle.me().localToGlobal();
    battle.game.pressKey(Key::kSpace);
    // The turn's result puts the capsule somewhere else while no pointer event comes in. Aiming at
    // the old point on the screen would now give another angle.
    battle.playTurn(R"({"id": "me", "xyr": [300, 117]})");
    battle.game.wait(1500);
    ASSERT_GT(distance(battle.me().localToGlobal(), before), 50) << "the capsule has moved";
    EXPECT_NEAR(aim.rot(), first, 0.01);
}

TEST(Aiming, TheTutorialRefusesAShotThatWouldMiss) {
    StagedBattle battle({.queue = "noob"});
    while (battle.game.sees(byTag("tutor_page"))) {
        battle.game.tap(byText(_l("LABEL.TUTORIAL.NEXT")));
        battle.game.wait(1500);
    }
    // Up and to the left, away from the bot. The space bar then brings a hint instead of a move.
    battle.pointAt({-60, -200});
    battle.game.pressKey(Key::kSpace);
    battle.game.waitFor(byText(_lh("TUTORIAL.BATTLE.CMB0_INF3")));
    EXPECT_TRUE(battle.moves().empty());

    // With the bot under the pointer the hint changes, and the same key now fires.
    battle.game.moveTo(battle.bot().localToGlobal());
    battle.game.waitFor(byText(_lh("TUTORIAL.BATTLE.CMB0_INF4")));
    battle.game.picture("battle_lesson");
    battle.game.pressKey(Key::kSpace);
    battle.game.wait(500);
    ASSERT_EQ(battle.moves().size(), 1u);
    EXPECT_EQ(battle.moves()[0]["phys_weapon"], Value("pistol"));
}

}  // namespace
}  // namespace apsis
