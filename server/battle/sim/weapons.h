// The weapons, and the ballistics that the client's path preview relies on. Lengths are field units with y
// up, times are seconds unless a name says otherwise.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/value.h"

namespace apsis::server {

// The client derives its curve from these two figures of the definition with factors of its own.
inline constexpr double kDeclaredGravity = -100;
inline constexpr double kSpeedPerForcemul = 150.0 / 90;
inline constexpr Point kGravity = {0, 2.9 * kDeclaredGravity};

inline constexpr double kLeastForce = 0.4;
inline constexpr double kDeepestAim = 0.785375;  // Below the horizon, on either side.
inline constexpr double kHitRadius = 20.4;
inline constexpr double kArmingDistance = 25;
inline constexpr int kBulletLifetimeMs = 7000;

inline constexpr std::string_view kPistol = "pistol";
inline constexpr std::string_view kJumper = "jumper";
inline constexpr std::string_view kFortify = "fortify";

struct Weapon {
    // When a bullet lets go of its fragments.
    enum class Split { kNever, kAtBounce, kAtEnd, kAboveEnemy };

    std::string_view name;
    double blast = 0;  // Its radius. Without one, only a direct hit hurts.
    int bounces = 0;
    double bounce_gain = 0;  // The share of damage that each bounce adds.
    int count = 1;
    int damage = 0;
    double drill = 0;  // How much terrain a bullet passes through.
    bool falls = true;
    double forcemul = 300;
    std::string_view fragment = {};
    int fragments = 0;
    int interval_ms = 0;  // Between the bullets of a shot.
    double knock = 60;    // The speed that a hit gives its victim; a negative one pulls.
    int reload_turns = 0;
    Split split = Split::kNever;
    double spread = 0;  // The angle between neighbouring bullets.
    bool strips_fortification = false;

    bool movesCapsule() const { return name == kJumper || name == kFortify; }
    double fullSpeed() const { return kSpeedPerForcemul * forcemul; }
    Point acceleration() const { return falls ? kGravity : Point(); }
};

struct Move {
    std::string weapon;
    double rot = 0;
    double force = 1;

    // Within what a client can aim. Figures that are not finite become a shot straight up.
    Move limited() const;
};

// What a capsule can carry.
std::span<const Weapon> installableWeapons();
// Finds fragments too. Null for an unknown name.
const Weapon* findWeapon(std::string_view name);
// The definition's "weapons".
Value weaponRecords();

}  // namespace apsis::server
