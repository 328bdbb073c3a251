// The capsule that goes to battle, with a strip of all that the player owns and the way to the fitting room.
#pragma once

#include <vector>

#include "data/artikul.h"
#include "display/sprite.h"

namespace apsis {

class MainCity;

class CapsulePanel : public UISprite {
public:
    // A tap on the strip has the city replace the panel.
    CapsulePanel(MainCity& city, const TArtikul& selected, const std::vector<ItemSlot>& owned);

    void slideCapsuleIn();

private:
    void addStrip(MainCity& city, const std::vector<ItemSlot>& owned);
    void addCapsule(MainCity& city, const TArtikul& capsule);

    Ref<UISprite> capsuleicon_;
};

// Stands in for the panel, and offers the corporation's free capsules.
Ref<UISprite> createNoCapsulesNotice(int level);

}  // namespace apsis
