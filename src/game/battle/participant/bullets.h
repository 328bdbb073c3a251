// One participant's bullets in flight. The server says where each is at every step of a replay; here they
// glide between those steps, strike sparks and blow up.
#pragma once

#include <vector>

#include "game/battle/battle_item_player.h"

namespace apsis {

class Bullets {
public:
    explicit Bullets(BattleItemPlayer& owner) : owner_(owner) {}

    // True when the item has fired a new bullet.
    bool apply(const Value& item, double anim_ms);
    void clear();
    const std::vector<Bullet>& active() const { return active_bullets_; }

private:
    Bullet& launch(const std::string& xbid, const std::string& weapon);
    void end(const Value& item);
    void breakBlock(const std::string& block_id);
    void touch(Bullet& bullet, const std::string& contact, double anim_ms);
    void animateBulletDel(const Bullet& bullet, std::optional<Point> hit);

    BattleItemPlayer& owner_;
    std::vector<Bullet> active_bullets_;
};

}  // namespace apsis
