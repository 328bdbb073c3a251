// The row of players at the top left of a battle, each with a picture, a health bar and badges.
#pragma once

#include <string>
#include <string_view>

#include "display/sprite.h"

namespace apsis {

class MainBattle;

Ref<UISprite> buildPlayersPanel(MainBattle& screen);

// The tags by which a participant finds its entry: the marks, which hold the health bar, and the picture.
std::string panelMarksTag(std::string_view participant_id);
std::string panelPictureTag(std::string_view participant_id);

}  // namespace apsis
