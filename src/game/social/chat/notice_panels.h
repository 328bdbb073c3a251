// The two kinds of information panel with which the social features speak up. Both take rich text.
#pragma once

#include <string>

#include "ui/dialog_looks.h"
#include "ui/hinting.h"

namespace apsis {

inline constexpr double kNoticeWidth = 400;

// Three seconds, at a fraction of the screen's height.
inline void showBriefNotice(const std::string& text, double yfrac = 0.5) {
    UIHinting::addInfoPanel(text, dialog_looks::kInfoPanelBackground,
                            {.frac_pos = {0.5, yfrac}, .time = 3, .ww = kNoticeWidth});
}

// Near the bottom of the screen, with a close button.
inline Ref<UISprite> showClosableNotice(const std::string& text, double seconds) {
    return UIHinting::addInfoPanel(
        text, dialog_looks::kInfoPanelBackground,
        {.close_bt = true, .frac_pos = {0.5, 0.8}, .time = seconds, .ww = kNoticeWidth});
}

}  // namespace apsis
