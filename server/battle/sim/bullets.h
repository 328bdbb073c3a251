// The bullets of a turn: their flight, and what they do to whatever they meet.
#pragma once

#include <list>
#include <optional>
#include <string>

#include "server/battle/sim/fighter.h"

namespace apsis::server {

class Turn;
struct Item;

struct Bullet {
    std::string id;
    Fighter* owner;
    const Weapon* weapon;
    Point at;
    Point velocity;
    // Nothing stops it until it has come some way from here.
    std::optional<Point> muzzle = {};
    int age_ms = 0;  // Negative while it waits for its turn in a burst.
    int bounces = 0;
    double drilled = 0;
    bool has_split = false;
    bool is_spent = false;
    std::string contact = {};  // What it has bounced off since it was last shown.
};

class Bullets {
public:
    explicit Bullets(Turn& turn) : turn_(turn) {}

    // The first bullet of any shot follows the curve that the client previews.
    void fire(Fighter& shooter, const Weapon& weapon, const Move& move);
    // One step of the simulation.
    void advance();
    void show();
    void expireAll();
    bool areFlying() const { return !flying_.empty(); }

    // A blast at a capsule, without a bullet to be seen.
    void burst(Fighter& owner, const Weapon& weapon);

private:
    struct Obstacle {
        Fighter* fighter = nullptr;
        Item* item = nullptr;
        bool is_terrain = false;

        explicit operator bool() const { return fighter || item || is_terrain; }
    };

    Bullet make(Fighter& owner, const Weapon& weapon, Point at, Point velocity);
    void advance(Bullet& bullet);
    Obstacle obstacleAt(const Bullet& bullet, Point point) const;
    void strike(Bullet& bullet, const Obstacle& obstacle);
    void bounce(Bullet& bullet, Point normal);
    void explode(Bullet& bullet);
    void split(Bullet& bullet, Point direction, double spread, double speed);
    void rainIfAboveEnemy(Bullet& bullet);
    void breakBlocks(const Bullet& bullet, double radius, Material::Breaks frailty);
    Value note(const Bullet& bullet, std::string_view event);
    void show(Bullet& bullet);
    Value end(Bullet& bullet, std::string_view event);

    Turn& turn_;
    std::list<Bullet> flying_;  // Fragments join while it is being walked.
    int made_ = 0;
};

}  // namespace apsis::server
