// The sprites that make up a participant, and how they stand, bob and are marked. A part is null when this
// participant has none, or no longer has it.
//
//     participant: player_effb, player_targa, root_node, player_lbls, player_capbuts
//     root_node:   the legs, player_bg_wrp (player_bg_img, player_blicks_bg)
//     player_bg_img: the hull, player_weaps_bg, the driver, player_kamu_spr
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/main_battle.h"

namespace apsis {

struct LegPose;

class CapsuleLook {
public:
    enum class Bobbing { kStop = -1, kKeep = 0, kStart = 1 };

    explicit CapsuleLook(BattleItemPlayer& owner) : owner_(owner) {}

    // ---- Building (capsule_look.cpp)

    void addLayers();
    void buildCapsule();
    // A glowing dot stands in for an item without an icon.
    void buildFieldItem(const TArtikul* item, double radius);
    void buildNameLabel();
    void showWeapon(const std::string& weapon);
    void showHealth(double fraction);

    // ---- Standing and moving (capsule_pose.cpp)

    void updateView(double anim_ms);
    void updateLegs();
    // Bobs toward a point, or else up and down.
    void setCapslUpDownDirection(Point lean = {}, Bobbing activate = Bobbing::kKeep);
    void recoil(double rot);
    // Kicks up dust, and lets the legs trail behind until `land`.
    void takeOff(double rot);
    void land();

    // ---- Badges and glints (capsule_marks.cpp)

    // Shows or removes an effect's badges, on the capsule or else on the aiming cursor. False when the
    // effect has none.
    bool addRemovePlayerCbEffectVisual(const std::string& effect, bool add, bool mainly);
    void updateBulletsBlicks(const std::vector<Ref<UISprite>>& lights);

    Ref<UISprite> player_effb;
    Ref<UISprite> player_targa;
    Ref<UISprite> root_node;
    Ref<UISprite> player_legs_l;
    Ref<UISprite> player_legs_r;
    Ref<UISprite> player_bg_wrp;
    Ref<UISprite> player_bg_img;
    Ref<UISprite> player_weaps_bg;
    Ref<UISprite> player_kamu_spr;
    Ref<UISprite> player_blicks_bg;
    Ref<UISprite> player_lbls;
    Ref<UISprite> title_lbl_root;
    Ref<UISprite> player_capbuts;

    bool player_kamu_nocapb = false;    // The camouflage stands in for the hull.
    std::string decor_ui_url;           // A field item's icon.
    std::string player_targa_lastbuff;  // The effect that the aiming cursor shows too.

private:
    void buildBody();
    void buildLegs();
    void turnToAim();
    void poseLeg(UISprite& leg, const LegPose& pose);
    void raiseDust(const UISprite& leg, double seconds);

    BattleItemPlayer& owner_;
    Ref<UISprite> player_bg_wep_;
    Ref<UISprite> title_hbar_fg_;
    std::vector<Ref<UISprite>> active_bblicks_;
    MainBattle::BlockList nearby_blocks_;  // Kept, so that placing the legs allocates nothing.
    std::optional<double> legs_dir_;
    Bobbing bobbing_ = Bobbing::kKeep;
    bool camouflage_stays_upright_ = false;
    double player_targa_lastbuff_tturn_ = 0;
};

}  // namespace apsis
