// Which weapon a capsule holds. For the own one that follows rules: ammunition, reloading, the lock that
// allows only a jump while something touches the capsule, and the tutorial's one weapon.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/battle/participant/weapon_panel.h"

namespace apsis {

class WeaponChoice {
public:
    // Who chooses.
    enum class By {
        kTrial = -1,  // The pick at a turn's start, which is refused silently.
        kGame = 0,
        kPlayer = 1,
    };

    explicit WeaponChoice(BattleItemPlayer& owner) : owner_(owner), panel_(owner) {}

    // True when the selection changed. The game's own choices are forced: no rule refuses them. An empty
    // name clears the selection.
    bool selectWeapon(std::string weapname, By manual);
    // The player's choice by its place among the installed weapons, from 0.
    void selectInstalled(int index);
    // Falls back on the pistol when the selected weapon cannot fire.
    void ensureUsable();
    const std::string& selected() const { return last_selected_weap_; }

    // Advances the reloading, and locks the weapons of a capsule that touches another participant.
    void endTurn();
    void beginTurn();
    void finishReloading() { firedweapon_perezarad_.clear(); }

    // The weapon's icon and its bullets, floating at the own capsule. An empty name takes them away.
    void updateWeaponTraitsOnCap(const std::string& weapname);
    std::vector<Ref<UISprite>> updateControlPanel();
    const WeaponPanel& panel() const { return panel_; }

    int sniper_turns = 0;  // For which a camouflage still gives the sniper's aid.

private:
    WeaponStatus statusOf(const std::string& weapon) const;
    std::vector<std::string> installed() const;
    int reloadOf(const std::string& weapon) const;
    // Why the player may not choose the weapon, as a hint; empty when they may.
    std::string refusalOf(const std::string& weapon) const;
    // True when the weapon may not be chosen; the player who tapped it is told why.
    bool refuse(const std::string& weapon, By manual) const;
    Ref<UISprite> addFloatingBullet(const std::string& weapon) const;
    // A shooting weapon's icon fades again, and leaves its bullets to show what is held.
    Ref<UISprite> addWeaponIcon(const std::string& weapon, bool fades) const;
    void refreshPanel();
    void updateControlPanelReps();
    bool touchesParticipant() const;

    BattleItemPlayer& owner_;
    WeaponPanel panel_;
    std::string last_selected_weap_;
    std::string last_firedweapon_;
    std::string firelocked_perezarad_;                  // The only weapon allowed this turn, if any.
    std::map<std::string, int> firedweapon_perezarad_;  // Turns of reloading left.
    std::vector<Ref<UISprite>> weaps_uibullets_;
};

}  // namespace apsis
