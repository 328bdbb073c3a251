// One building on the strip: its picture, centred on the sprite's origin, the badge of its prize or of its
// countdown, and the marks on its two buttons.
#pragma once

#include <optional>
#include <string>

#include "display/sprite.h"
#include "game/rooms/building_scores.h"

namespace apsis {

class UIButton;

class BuildingView : public UISprite {
public:
    explicit BuildingView(const Value& building);

    // While `lock_seconds` is above 0, they take the prize's place.
    void show(const BuildingState& state, int lock_seconds);
    // The tick that tells the player that their action has gone out.
    void popTick();

    // Both live on the strip's button layer, and either may be null.
    Ref<UIButton> open_button;
    Ref<UIButton> action_button;

private:
    void showLeader(int corporation);
    void showCountdown(int seconds);
    void showPrize(const std::string& prize);

    int shown_leader_ = 0;
    std::string shown_prize_;
    Ref<UISprite> prize_badge_;
    Ref<UISprite> countdown_badge_;
    Ref<UISprite> countdown_label_;
    Ref<UISprite> leader_mark_;
};

// How a badge or a player's picture leaves a building.
void flyUpAndAway(const Ref<UISprite>& sprite);

}  // namespace apsis
