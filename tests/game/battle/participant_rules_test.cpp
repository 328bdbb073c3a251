/*
 * Checks the rules around a battle participant: the flight of a shot, the aim that hits a target,
 * where the feet go, the name to show and the nearest point of interest. The ballistics tests turn
 * weapon rules into a launch and follow it with positionAt, so the predicted curve and the
 * assisted angle are tested against each other. In all positions y grows downward.
 */
#include <gtest/gtest.h>

#include "base/json.h"
#include "base/number.h"
#include "game/battle/battle_fauna.h"
#include "game/battle/participant/ballistics.h"
#include "game/battle/participant/leg_search.h"

namespace apsis {
namespace {

Value rules() {
    return parseJson(R"({"phys": {"gravity": -100}, "weapons": {"pistol": {"forcemul": 300, "gscale_b": 0.5},
        "jumper": {"forcemul": 150}, "pulemt": {"forcemul": 600, "gscale_b": 0}}})");
}

TEST(Ballistics, FollowsTheServersCurve) {
    // A forcemul of 300 gives a speed of 500, and 500 times cos 45° is 353.553. In the first
    // second the shot rises by as much and falls by 145, hence y = -208.553.
    const Point flown = getPredictPathVxyUnscaled(rules(), {}, kPi / 4, "pistol")->positionAt(1, 1);
    EXPECT_NEAR(flown.x, 353.553, 0.001);
    EXPECT_NEAR(flown.y, -208.553, 0.001);

    // The jumper has no "gscale_b" and flies straight, just like the pulemt with its explicit 0.
    EXPECT_EQ(getPredictPathVxyUnscaled(rules(), {}, 0, "jumper")->gravity, 0);
    const Launch swapped = *getPredictPathVxyUnscaled(
        rules(), parseJson(R"({"weap_subst": {"pistol": "pulemt"}})"), 0, "pistol");
    EXPECT_DOUBLE_EQ(swapped.velocity.x, 1000);
    EXPECT_EQ(swapped.gravity, 0);
}

TEST(Ballistics, TheAssistedShotPassesThroughItsTarget) {
    const std::pair<Point, double> cases[] = {
        {{400, 0}, 1}, {{-300, -120}, 1}, {{-250, 150}, 0.7}, {{90, -30}, 0.5}};
    for (const auto& [target, force] : cases) {
        // The launch passed in is aimed at 1 radian for all targets, also for those to the left,
        // so the aim has to be found anew.
        const double angle =
            *assistedAngle(*getPredictPathVxyUnscaled(rules(), {}, 1, "pistol"), target, force);
        EXPECT_GE(angle, -kPi / 2);
        const Launch shot = *getPredictPathVxyUnscaled(rules(), {}, angle, "pistol");
        // Dividing the target's x by the horizontal speed gives the moment when the shot is level
        // with it; its height then may be off by 3.
        EXPECT_NEAR(shot.positionAt(target.x / (shot.velocity.x * force), force).y, target.y, 3) << target.x;
    }
}

TEST(LegSearch, FeetLieFlatOnWhatTheyFindAndOtherwiseHang) {
    const SolidTest nothing = [](Point) { return false; };
    const SolidTest floor = [](Point at) { return at.y >= 129; };
    // The floor is given once through each of the two tests, and the legs must find it either way.
    for (const Footing& footing :
         {Footing{{100, 100}, 51, floor, nothing}, Footing{{100, 100}, 51, nothing, floor}}) {
        const Stance stance = findStance(footing);
        for (const LegPose& leg : {stance.left, stance.right}) {
            EXPECT_TRUE(leg.planted);
            EXPECT_NEAR(leg.offset.y, 32, 4);
            EXPECT_NEAR(*leg.rotation, 0, 0.3);
        }
        EXPECT_LT(stance.left.offset.x, -15);
        EXPECT_GT(stance.right.offset.x, 15);
    }

    // Without ground the legs hang to both sides of straight down, 0.5π. The last argument of the
    // next footing turns them to π/6 on either side of the given direction.
    const Stance free = findStance({{}, 51, nothing, nothing});
    EXPECT_NEAR(free.left.offset.angle(), 0.7 * kPi, 1e-9);
    EXPECT_NEAR(free.right.offset.angle(), 0.3 * kPi, 1e-9);
    const Stance rising = findStance({{}, 51, nothing, nothing, kPi / 2});
    EXPECT_NEAR(rising.left.offset.angle(), kPi / 2 + kPi / 6, 1e-9);
    EXPECT_NEAR(rising.right.offset.angle(), kPi / 2 - kPi / 6, 1e-9);
}

TEST(ParticipantName, ComesFromTheCardAndCutsLongClans) {
    // A bot keeps its first name despite a nick, and an empty nick falls back to the last name. A
    // clan of two letters is not shown, while one of sixteen is cut after fifteen letters, not
    // bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"null", "???"},
        {R"({"isbot": 1, "fname": "Вега-12", "client_meta": "nick[[x]]"})", "Вега-12"},
        {R"({"fname": "Имя", "lname": "Фамилия"})", "Имя"},
        {R"({"fname": "Имя", "lname": "Фамилия", "client_meta": "nick[[]]"})", "Фамилия"},
        {R"({"client_meta": "nick[[Кира]];nickcl[[ЯЯ]]"})", "Кира"},
        {R"({"client_meta": "nick[[Кира]];nickcl[[Звёздные волчицы]]"})", "Кира\n[Звёздные волчиц...]"},
    };
    for (const auto& [record, name] : cases)
        EXPECT_EQ(BattleItemPlayer::getDefnNick(parseJson(record), true), name);
}

TEST(PointsOfInterest, TheNearestIsNearestByNumber) {
    FaunaAi ai;
    EXPECT_FALSE(BattleFauna::getPOINearest(ai, 1, 0, 0));
    BattleFauna::addPOI(ai, "at 30", Point(30, 0), 1);
    BattleFauna::addPOI(ai, "at 10", Point(0, 10), 1);
    BattleFauna::addPOI(ai, "at 100", Point(100, 0), 1);
    EXPECT_EQ(BattleFauna::getPOINearest(ai, 1, 0, 0, 0), "at 10");
    // Adding a point without a position removes it. Compared as text, "100" would now come before
    // "30" and the wrong point would win.
    BattleFauna::addPOI(ai, "at 10", std::nullopt, 1);
    EXPECT_EQ(BattleFauna::getPOINearest(ai, 1, 0, 0, 0), "at 30");
}

}  // namespace
}  // namespace apsis
