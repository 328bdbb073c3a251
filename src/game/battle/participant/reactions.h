// How a participant shows what a replay does to it: the weapon it fires, each effect, and its health.
#pragma once

#include <optional>
#include <string>

#include "game/battle/battle_item_player.h"

namespace apsis {

class Reactions {
public:
    explicit Reactions(BattleItemPlayer& owner) : owner_(owner) {}

    void startReplay() { isTurnSimInited_ = false; }
    // Once a turn: puts the weapon into the capsule's hands and pops its icon.
    void announceWeapon(const std::string& weapon, int turn);
    // Once a replay: the recoil of a shot, or the take-off of a jump.
    void onTurnStartAnims(bool jumps);
    // Reacts to the item's own "eff"; the one merged into the record may be an older item's.
    void showEffect(const Value& item, double anim_ms);
    void showHealthChange(double difference, double anim_ms, bool with_flyoff);

private:
    void onBoost(const Value& item);
    void showPlayerEffect(const std::string& effect, const Value& item, double anim_ms);
    void watchLowHealth(double health, double initial);

    BattleItemPlayer& owner_;
    std::optional<int> announced_turn_;
    bool isTurnSimInited_ = false;
    bool low_health_ = false;
    bool camouflage_sparks_ = false;
};

}  // namespace apsis
