// The buttons that several rooms carry alike: the way to the inventory, and the glint that draws the eye to a
// room's main button.
#pragma once

#include "display/sprite.h"

namespace apsis {

class TUser;
class UIButton;

// Opens the owner's inventory. `offset` is from the layout's place of the player's panel.
Ref<UIButton> addInventoryButton(UISprite& room, TUser* owner, Point offset);

// Only with full graphics.
void addGlint(const Ref<UIButton>& button);

}  // namespace apsis
