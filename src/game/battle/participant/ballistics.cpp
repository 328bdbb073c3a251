/*
 * Computes a weapon's launch, the assisted angle, the force of a pull and the angle limits,
 * without keeping any state. A launch from getPredictPathVxyUnscaled goes into assistedAngle,
 * which tries flight times and keeps the one whose speed best fits the force.
 */
#include "game/battle/participant/ballistics.h"

#include "assets/layout.h"
#include "base/number.h"
#include "game/battle/battle_item_player.h"
#include "game/battle/constants_zq.h"

namespace apsis {

namespace {

constexpr double kTrialStepSeconds = 0.01;
constexpr double kLongestTrialSeconds = 2;

}  // namespace

std::optional<Launch> getPredictPathVxyUnscaled(const Value& defins, const Value& abils, double rot,
                                                std::string_view weapon) {
    const Ability* ability = ConstantsZQ::ABILS.find(weapon);
    const int no_gravity = ability ? ability->ppred_nograv : 0;
    if (no_gravity < 0) return std::nullopt;

    // A substitute's rules win over the weapon's own. With neither, the speed is 1 and gscale_b
    // counts as 1.
    const Value substitute = defins["weapons"][abils["weap_subst"][weapon].text()];
    const Value rules = substitute.valueOr(defins["weapons"][weapon]);
    const double speed = rules.isNil() ? 1 : battleLayout().g_forcemul * rules["forcemul"].numberOr(0);
    const bool falls = no_gravity == 0 && rules["gscale_b"].numberOr(1) != 0;
    return Launch{Point::polar(speed, -rot),
                  falls ? battleLayout().g_constmul * defins["phys"]["gravity"].numberOr(0) : 0};
}

std::optional<double> assistedAngle(const Launch& launch, Point target, double force) {
    // This also keeps full_speed from being zero in the division below.
    if (launch.velocity.x == 0) return std::nullopt;
    const double full_speed = launch.velocity.length();
    std::optional<Point> best;
    double least_error = kInfinity;
    for (double seconds = kTrialStepSeconds; seconds < kLongestTrialSeconds; seconds += kTrialStepSeconds) {
        // Solves the flight curve for its starting velocity. Target (100, 0), gravity 100 and 1
        // second need (100, -50), length 111.8; at full speed 200 that is force 0.56, at about 27
        // degrees.
        const Point needed = Point(target.x, target.y - seconds * seconds * launch.gravity / 2) / seconds;
        const double error = std::abs(needed.length() / full_speed - force);
        if (error < least_error) {
            least_error = error;
            best = needed;
        }
    }
    if (!best) return std::nullopt;
    const double angle = std::atan2(-best->y, best->x);
    // Same range as AimControl::pull, so steer can subtract the two angles.
    return angle < -kPi / 2 ? angle + 2 * kPi : angle;
}

double forceAtDistance(double pixels, double least_force) {
    const auto& drag = battleLayout().player_reltarg_prg;
    // With min_force 20, full_force 120 and a least force of 0.2, 70 pixels give 0.6.
    return mix(least_force, 1,
               std::clamp((pixels - drag.min_force) / (drag.full_force - drag.min_force), 0.0, 1.0));
}

double limitAngle(double rot) {
    return std::clamp(rot, -BattleItemPlayer::PHYS_ROT_ZAZ, kPi + BattleItemPlayer::PHYS_ROT_ZAZ);
}

double clampRota(double r) {
    // With a VIS_ROT_ZAZ of 0.2, an angle of 1 becomes 0.2 and an angle of 2 becomes pi - 0.2.
    const double horizontal = r < -kPi / 2 ? -kPi : r > kPi / 2 ? kPi : 0;
    return std::clamp(r, horizontal - BattleItemPlayer::VIS_ROT_ZAZ,
                      horizontal + BattleItemPlayer::VIS_ROT_ZAZ);
}

}  // namespace apsis
