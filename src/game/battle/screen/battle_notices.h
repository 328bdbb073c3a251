// The panel at the top of a battle that announces a reward.
#pragma once

#include <string>

#include "ui/hinting.h"

namespace apsis {

inline constexpr const char* kNoticeBackground = "popup_bg_cs30_t30#550.100";

// Taps the item and, once the player has it, shows the text of the key with `artk_idd`.
void grantWithNotice(const std::string& artk_idd, const char* text_key, double seconds,
                     const char* uitag = kInfoPanelTag);

}  // namespace apsis
