// The pilot who floats beside a capsule and takes the battle to heart. `BattleFauna` steers the flight.
#pragma once

#include "game/battle/battle_item_player.h"

namespace apsis {

class PilotFace {
public:
    explicit PilotFace(BattleItemPlayer& owner) : owner_(owner) {}

    void createActivePets(FaceAtlas* atlas);
    void updateActivePets(const FaceRequest& request);
    // Null for a participant without one.
    const Ref<UISprite>& sprite() const { return vesk_pers_; }
    std::string mood() const { return BattleItemPlayer::getVeskUIMood(face_); }

    void swell();
    // Smiles, and after that many seconds soars away.
    void rejoice(double seconds);
    void fall();

private:
    void letGo(double dy);
    // Fades the pilot in, or, while the battle still hides the capsule, as soon as it shows.
    void appear();

    BattleItemPlayer& owner_;
    Ref<UISprite> vesk_pers_;  // What flies, turns and fades,
    Ref<UISprite> face_;       // and in it the pilot, at the size of the field.
    bool vesk_paused_ = false;
    bool awaits_capsule_ = false;
};

}  // namespace apsis
