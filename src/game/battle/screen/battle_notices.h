// The panels in which a battle teaches, and announces its rewards.
#pragma once

#include <string>

#include "ui/hinting.h"

namespace apsis {

// A lesson of the tutorial battle, in place of whatever panel is open.
void showLesson(const std::string& key, InfoPanelOptions options = {});
// News at the top of the screen, which the player may close.
void showNotice(const std::string& text, double seconds, InfoPanelOptions options = {});
// Taps the item and, once the player has it, shows the text of the key with `artk_idd`.
void grantWithNotice(const std::string& artk_idd, const char* text_key, double seconds,
                     const char* uitag = kInfoPanelTag);

}  // namespace apsis
